#pragma once
// Draws one shape set in code (see Shape.h): rect, rounded rect, ellipse or polygon, with fill
// or procedural texture and an outline, under the object's transform.
//
//   auto& r = go.AddComponent<ShapeRenderer>();
//   r.SetRect({2, 0.5f}, Color::Hex("#5b8c3a"));
//   r.SetSortingLayer("Ground");
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/render/ShapeMesh.h"

namespace engine {

class ShapeRenderer : public Renderer {
public:
    const Shape& shape() const { return shape_; }
    void SetShape(Shape shape);
    void SetRect(glm::vec2 size, Color fill);
    void SetCircle(float radius, Color fill);
    void SetPolygon(std::vector<glm::vec2> points, Color fill);

    Bounds worldBounds() const override;
    void Draw(RenderContext& ctx) override;

private:
    const ShapeMesh& Mesh() const;
    Shape shape_;
    mutable ShapeMesh mesh_;
    mutable bool dirty_ = true;
};

}  // namespace engine
