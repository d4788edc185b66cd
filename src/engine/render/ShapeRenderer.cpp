/*
 * Holds a shape and draws the mesh built from it. Setting a shape only marks the mesh stale; the
 * next bounds query or draw rebuilds it once, so several changes in a row cost one build.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/render/ProceduralTexture.h"

namespace engine {

void ShapeRenderer::SetShape(Shape shape) {
    shape_ = std::move(shape);
    dirty_ = true;
}

// Starts from a default Shape, so an earlier pattern, outline, pivot or offset is lost; SetCircle
// and SetPolygon do the same.
void ShapeRenderer::SetRect(glm::vec2 size, Color fill) {
    Shape s;
    s.kind = ShapeKind::Rect;
    s.size = size;
    s.fill = fill;
    SetShape(std::move(s));
}

void ShapeRenderer::SetCircle(float radius, Color fill) {
    Shape s;
    s.kind = ShapeKind::Ellipse;
    s.size = {radius * 2, radius * 2};
    s.fill = fill;
    SetShape(std::move(s));
}

void ShapeRenderer::SetPolygon(std::vector<glm::vec2> points, Color fill) {
    Shape s;
    s.kind = ShapeKind::Polygon;
    s.points = std::move(points);
    s.fill = fill;
    SetShape(std::move(s));
}

const ShapeMesh& ShapeRenderer::Mesh() const {
    if (dirty_) {
        mesh_ = ShapeMesh::Build(shape_);
        dirty_ = false;
    }
    return mesh_;
}

Bounds ShapeRenderer::worldBounds() const {
    return LocalToWorld(Mesh().bounds);
}

void ShapeRenderer::Draw(RenderContext& ctx) {
    const ShapeMesh& m = Mesh();
    if (shape_.pattern.kind != PatternKind::None) {
        // The pattern carries its own colours, so the vertices are white and the fill colour goes
        // unused.
        TextureId tex = ProceduralTexture::Get(*ctx.backend, shape_.pattern, m.bounds.size());
        DrawLocalTriangles(ctx, tex, m.points, &m.uvs, Color::White(), m.indices);
    } else {
        DrawLocalTriangles(ctx, kNoTexture, m.points, nullptr, shape_.fill, m.indices);
    }
    // Drawn after the fill because the ring lies inside the contour, on top of it.
    if (!m.outlineIndices.empty())
        DrawLocalTriangles(ctx, kNoTexture, m.outlinePoints, nullptr, shape_.outlineColor,
                           m.outlineIndices);
}

}  // namespace engine
