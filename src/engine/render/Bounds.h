/*
 * Keeps a box as two corners whose edges count as inside, so boxes that merely touch overlap;
 * start a union from Around(first point), because a default box already holds the origin and would
 * stretch the union to include it.
 */
#pragma once
// An axis-aligned box in world units.
#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

struct Bounds {
    glm::vec2 min{0.0f, 0.0f};
    glm::vec2 max{0.0f, 0.0f};

    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    void Encapsulate(glm::vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
    static Bounds Around(glm::vec2 p) { return {p, p}; }
};

}  // namespace engine
