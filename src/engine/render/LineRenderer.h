#pragma once
// A polyline: points in world space or in the object's local space, a width in world units
// and a colour running from startColor to endColor along its length (both multiplied by the
// renderer's colour). Joints are mitred (capped at 3 widths); `loop` closes it.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<glm::vec2> points;
    bool useWorldSpace = true;
    bool loop = false;
    float width = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    void SetPositions(std::vector<glm::vec2> p) { points = std::move(p); }
    void SetWidth(float w) { width = w; }
    void SetColors(Color start, Color end) {
        startColor = start;
        endColor = end;
    }

    Bounds worldBounds() const override;
    void Draw(RenderContext& ctx) override;

private:
    glm::vec2 WorldPoint(std::size_t i) const;
};

}  // namespace engine
