#pragma once
// A shape turned into triangles in local coordinates: the contour (counter-clockwise), the
// fill triangles (indices into the contour), texture coordinates over the shape's box, and
// the outline ring (its own vertices and indices).
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Shape.h"

namespace engine {

struct ShapeMesh {
    std::vector<glm::vec2> points;
    std::vector<glm::vec2> uvs;
    std::vector<int> indices;
    std::vector<glm::vec2> outlinePoints;
    std::vector<int> outlineIndices;
    Bounds bounds;

    static ShapeMesh Build(const Shape& shape);
    // Triangles of a simple polygon (either winding) by ear clipping; empty for fewer than
    // three points.
    static std::vector<int> Triangulate(const std::vector<glm::vec2>& polygon);
    // Triangles of a convex polygon as a strip of horizontal bands (cheap to rasterise).
    static std::vector<int> ConvexStrip(const std::vector<glm::vec2>& convex);
};

}  // namespace engine
