#pragma once
// What a renderer draws with during one frame: the backend, the camera's world-to-screen
// mapping, and the offset that places an object between its last two physics steps.
#include <glm/vec2.hpp>

#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;

struct ViewMapping {
    glm::vec2 center{0.0f, 0.0f};  // world point at the middle of the output
    float pixelsPerUnit = 1.0f;    // output pixels per world unit
    glm::vec2 outputSize{1.0f, 1.0f};

    glm::vec2 ToScreen(glm::vec2 world) const {
        return {(world.x - center.x) * pixelsPerUnit + outputSize.x * 0.5f,
                outputSize.y * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
    glm::vec2 ToWorld(glm::vec2 screen) const {
        return {(screen.x - outputSize.x * 0.5f) / pixelsPerUnit + center.x,
                (outputSize.y * 0.5f - screen.y) / pixelsPerUnit + center.y};
    }
};

struct RenderContext {
    RenderBackend* backend = nullptr;
    ViewMapping view;
    // Added to the world positions of the renderer being drawn (motion interpolation).
    glm::vec2 offset{0.0f, 0.0f};

    glm::vec2 ToScreen(glm::vec2 world) const { return view.ToScreen(world + offset); }
};

}  // namespace engine
