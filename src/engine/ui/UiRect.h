#pragma once
// A rectangle: position of its minimum corner and its size.
//
// Two spaces use it. Canvas space (RectTransform::canvasRect) is measured in reference units
// with y up, (x, y) the bottom-left corner. Screen space (RectTransform::screenRect, pointer
// positions, drawing) is measured in window pixels with y down, (x, y) the top-left corner.
#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + w, y + h}; }
    glm::vec2 size() const { return {w, h}; }
    glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Edges included on the min side, excluded on the max side, so that two rects that share
    // an edge never both contain a point of it.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    // The overlap of two rects (empty, w = h = 0, when they do not overlap).
    UiRect Intersect(const UiRect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        if (x1 <= x0 || y1 <= y0) return {x0, y0, 0.0f, 0.0f};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
