/*
 * Hands the builder one edge for each pair of neighbouring points, shifted by the collider's
 * offset. The setters store their value first and then call ShapeChanged, so a rebuild reads the
 * new one.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    edgeRadius_ = radius;
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& builder) const {
    if (points_.size() < 2) {
        builder.Refuse("an edge needs at least 2 points");
        return;
    }
    const int before = builder.shapeCount();
    const size_t refusedBefore = builder.problems().size();
    for (size_t i = 0; i + 1 < points_.size(); i++)
        builder.Edge(points_[i] + offset(), points_[i + 1] + offset(), edgeRadius_);
    // Nothing made and nothing reported: the segments were too short.
    if (builder.shapeCount() == before && builder.problems().size() == refusedBefore)
        builder.Refuse("all its points are in one place");
}

}  // namespace engine
