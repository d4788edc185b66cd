/*
 * Splits an outline into convex pieces when they are first needed and keeps them until SetPoints
 * replaces the outline.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    // Cleared before ShapeChanged, so that a rebuild started there cannot meet the old pieces.
    split_ = false;
    ShapeChanged();
}

void PolygonCollider2D::Split() const {
    if (split_) return;
    // Set whatever the outcome, so a bad outline is not decomposed again on each call.
    split_ = true;
    ConvexDecomposition::Result r = ConvexDecomposition::Decompose(points_);
    pieces_ = std::move(r.pieces);
    problem_ = std::move(r.error);
}

const std::vector<std::vector<glm::vec2>>& PolygonCollider2D::pieces() const {
    Split();
    return pieces_;
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& builder) const {
    Split();
    if (!problem_.empty()) {
        builder.Refuse(problem_);
        return;
    }
    std::vector<glm::vec2> moved;
    for (const auto& piece : pieces_) {
        moved.clear();
        for (glm::vec2 p : piece)
            moved.push_back(p + offset());
        builder.Polygon(moved);
    }
}

}  // namespace engine
