#pragma once
// Splits a simple polygon into convex pieces small enough for Box2D (at most 8 points each).
//
// The polygon may wind either way and be concave. It is cleaned first (repeated points and points
// on a straight line between their neighbours are dropped), triangulated by ear clipping, and the
// triangles are merged back greedily (Hertel-Mehlhorn) while the union stays convex and within
// the point limit. Pieces come out counter-clockwise. The crossing check and the ear search look
// things up in grids, so the cost grows about linearly with the points for map-like outlines.
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class ConvexDecomposition {
public:
    struct Result {
        std::vector<std::vector<glm::vec2>> pieces;
        std::string error;  // why nothing could be made (empty on success)
        bool ok() const { return error.empty(); }
    };

    static Result Decompose(std::span<const glm::vec2> polygon, int maxPoints = 8);
};

}  // namespace engine
