/*
 * Builds a sprite's geometry in local space and draws it through the render context. Setters only
 * mark the renderer dirty; Rebuild does the work when Draw or worldBounds next needs it, and also
 * when the library's version has moved. The cached parts, box and bounds are mutable so that the
 * const worldBounds can refresh them. Draw tries the choices in order: a plain box for an unknown
 * name, the PNG, then the shapes.
 */
#include "engine/render/SpriteRenderer.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Two triangles sharing the diagonal from corner 0 to corner 2, matching the order in which
// Rebuild lists the corners.
const std::vector<int> kQuadIndices = {0, 1, 2, 0, 2, 3};

}  // namespace

void SpriteRenderer::SetSprite(std::string name) {
    sprite_ = std::move(name);
    dirty_ = true;
}

const SpriteDef* SpriteRenderer::def() const {
    return sprite_.empty() ? nullptr : SpriteLibrary::Find(sprite_);
}

glm::vec2 SpriteRenderer::size() const {
    // A size set here wins over the definition's and stays when the sprite name changes.
    if (size_) return *size_;
    const SpriteDef* d = def();
    return d ? d->size : glm::vec2(1.0f, 1.0f);
}

void SpriteRenderer::SetSize(glm::vec2 size) {
    size_ = size;
    dirty_ = true;
}

glm::vec2 SpriteRenderer::pivot() const {
    if (pivot_) return *pivot_;
    const SpriteDef* d = def();
    return d ? d->pivot : glm::vec2(0.5f, 0.5f);
}

void SpriteRenderer::SetPivot(glm::vec2 pivot) {
    pivot_ = pivot;
    dirty_ = true;
}

void SpriteRenderer::Rebuild() const {
    if (!dirty_ && builtVersion_ == SpriteLibrary::version()) return;
    dirty_ = false;
    // Recorded before def(), which may itself load the library and raise the version; the next
    // call then rebuilds once more.
    builtVersion_ = SpriteLibrary::version();
    parts_.clear();
    const SpriteDef* d = def();
    glm::vec2 sz = size(), pv = pivot();
    // The pivot sits at the local origin: size (2, 1) with pivot (0.5, 0.5) spans (-1, -0.5) to
    // (1, 0.5).
    glm::vec2 lo = -pv * sz, hi = lo + sz;
    quad_ = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    // v runs against y, so the image row at v = 0 lands on the edge with the larger y.
    quadUv_ = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    localBounds_ = {lo, hi};
    if (!d) {
        // Shared by all sprite renderers, so only the first object using an unknown name is
        // reported.
        static std::set<std::string> warned;
        if (!sprite_.empty() && warned.insert(sprite_).second)
            Log::Errorf("sprite '{}' is not defined in the sprite definitions (object '{}')",
                        sprite_, gameObject().name());
        return;
    }
    // Shapes are defined at the definition's size about its pivot; scale them to ours.
    glm::vec2 k{d->size.x != 0 ? sz.x / d->size.x : 1.0f, d->size.y != 0 ? sz.y / d->size.y : 1.0f};
    // Moves the scaled box corner onto ours. From size 1, pivot 0.5 to size 2, pivot 0, k is 2 and
    // shift is 1, so the corner at -0.5 goes to -1 + 1 = 0.
    glm::vec2 shift = -pv * sz - (-d->pivot * d->size) * k;
    bool first = true;
    for (const Shape& s : d->shapes) {
        Part p;
        p.shape = s;
        p.mesh = ShapeMesh::Build(s);
        for (auto* pts : {&p.mesh.points, &p.mesh.outlinePoints})
            for (glm::vec2& q : *pts)
                q = q * k + shift;
        p.mesh.bounds.min = p.mesh.bounds.min * k + shift;
        p.mesh.bounds.max = p.mesh.bounds.max * k + shift;
        // The first shape replaces the box, so the bounds follow what the shapes cover; a
        // definition with no shapes keeps the box.
        if (first)
            localBounds_ = p.mesh.bounds;
        else
            localBounds_.Encapsulate(p.mesh.bounds);
        first = false;
        parts_.push_back(std::move(p));
    }
}

Bounds SpriteRenderer::worldBounds() const {
    Rebuild();
    Bounds b = localBounds_;
    glm::vec2 f{flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
    // Mirroring swaps the ends, so the box is built again from both corners: -1 to 3 becomes -3 to
    // 1.
    Bounds flipped = Bounds::Around(b.min * f);
    flipped.Encapsulate(b.max * f);
    return LocalToWorld(flipped);
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    Rebuild();
    glm::vec2 f{flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
    const SpriteDef* d = def();
    if (!d) {
        DrawLocalTriangles(ctx, kNoTexture, quad_, nullptr, Color{1, 0, 1, 1}, kQuadIndices, f);
        return;
    }
    if (d->png) {
        std::string key = "png:" + d->png->string();
        TextureId tex = kNoTexture;
        if (const TextureId* id = ctx.backend->FindCachedTexture(key)) {
            tex = *id;
        } else {
            tex = ctx.backend->LoadTexture(d->png->string());
            // A failed load is passed to the cache as well, so the file need not be tried again
            // each frame.
            ctx.backend->CacheTexture(key, tex);
        }
        if (tex != kNoTexture) {
            DrawLocalTriangles(ctx, tex, quad_, &quadUv_, Color::White(), kQuadIndices, f);
            return;
        }
        // A file that does not load falls back to the shapes (after its error line).
    }
    for (const Part& p : parts_) {
        if (p.shape.pattern.kind != PatternKind::None) {
            TextureId tex =
                ProceduralTexture::Get(*ctx.backend, p.shape.pattern, p.mesh.bounds.size());
            // The pattern's texture holds the colours, so the mesh is drawn in white.
            DrawLocalTriangles(ctx, tex, p.mesh.points, &p.mesh.uvs, Color::White(), p.mesh.indices,
                               f);
        } else {
            DrawLocalTriangles(ctx, kNoTexture, p.mesh.points, nullptr, p.shape.fill,
                               p.mesh.indices, f);
        }
        // Each outline follows its own fill, so later shapes can cover it.
        if (!p.mesh.outlineIndices.empty())
            DrawLocalTriangles(ctx, kNoTexture, p.mesh.outlinePoints, nullptr, p.shape.outlineColor,
                               p.mesh.outlineIndices, f);
    }
}

}  // namespace engine
