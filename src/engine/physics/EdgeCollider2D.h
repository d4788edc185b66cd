#pragma once
// An edge collider: an open line through points (local units), moved by offset. Each segment is a
// two-sided edge, solid from both sides; an edge radius gives it thickness. Segments shorter than
// Box2D's slop (repeated points) are skipped; fewer than two distinct points is reported.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(std::vector<glm::vec2> points) : points_(std::move(points)) {}

    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
    const char* typeName() const override { return "EdgeCollider2D"; }

private:
    std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    float edgeRadius_ = 0.0f;
};

}  // namespace engine
