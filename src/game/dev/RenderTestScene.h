#pragma once
// A small scene to look at the renderer: a camera of size 6 at the origin, ground, the game's
// sprites (boxes, doors, gems, spikes, pools, a saw, a platform), a few shapes set in code
// with outlines and textures, lines with colour gradients and world-space text.
//
// Known pixels (1280 x 720 output, camera size 6: 60 pixels per world unit, the world origin
// at pixel (640, 360)): RenderTestLayout lists the solid-coloured probes that tests read.
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"

namespace engine {
class World;
}

namespace game {

// A development scene (not part of the game's flow).
constexpr int kRenderTestScene = 901;
inline const std::string kRenderTestSceneName = "render-test";

struct RenderTestLayout {
    static constexpr float kCameraSize = 6.0f;
    // A plain red square of 1 x 1 units centred here, on top of everything around it.
    static constexpr glm::vec2 kRedProbe{-9.0f, 3.5f};
    static constexpr engine::Color kRed = engine::Color::Bytes(230, 40, 40);
    // A plain blue circle of radius 0.6 centred here.
    static constexpr glm::vec2 kBlueProbe{9.0f, 3.5f};
    static constexpr engine::Color kBlue = engine::Color::Bytes(40, 90, 230);
    static constexpr engine::Color kBackground = engine::Color::Bytes(24, 28, 44);
};

void BuildRenderTestScene(engine::World& world);

}  // namespace game
