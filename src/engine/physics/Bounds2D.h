#pragma once
// An axis-aligned box in world units, as Collider2D::bounds() reports it.
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

struct Bounds2D {
    glm::vec2 center{0.0f, 0.0f};
    glm::vec2 extents{0.0f, 0.0f};  // half the size

    glm::vec2 min() const { return center - extents; }
    glm::vec2 max() const { return center + extents; }
    glm::vec2 size() const { return extents * 2.0f; }
    bool Contains(glm::vec2 p) const {
        return glm::all(glm::lessThanEqual(glm::abs(p - center), extents));
    }
    bool Intersects(const Bounds2D& o) const {
        return glm::all(glm::lessThanEqual(glm::abs(o.center - center), extents + o.extents));
    }
    static Bounds2D FromMinMax(glm::vec2 lo, glm::vec2 hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
};

}  // namespace engine
