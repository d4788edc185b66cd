#pragma once
// A polygon collider: one closed outline of points (local units, either winding, concave allowed,
// not touching itself), moved by offset. It is split into convex pieces of at most 8 points; a
// bad outline (fewer than 3 distinct points, no area, crossing edges) is reported and makes no
// shape.
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<glm::vec2> points) : points_(std::move(points)) {}

    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);
    // The convex pieces the outline was split into (local units, offset not applied).
    const std::vector<std::vector<glm::vec2>>& pieces() const;

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
    const char* typeName() const override { return "PolygonCollider2D"; }

private:
    void Split() const;

    std::vector<glm::vec2> points_;
    mutable bool split_ = false;
    mutable std::vector<std::vector<glm::vec2>> pieces_;
    mutable std::string problem_;
};

}  // namespace engine
