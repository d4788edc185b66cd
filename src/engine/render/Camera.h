#pragma once
// An orthographic camera. size is half the height of the view in world units; the width
// follows the output's aspect ratio. The view is centred on the transform's position plus
// shakeOffset (the follow camera's shake, kept apart so that it never disturbs following).
// The camera's rotation and scale are not used.
//
// Camera::main(): the first enabled camera (in enabling order) of the current world whose
// object is tagged "MainCamera", or else the first enabled camera of the current world.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Color.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/SlotList.h"

namespace engine {

class Camera : public Component {
public:
    float size = 6.0f;
    Color backgroundColor = Color::Bytes(25, 30, 45);
    glm::vec2 shakeOffset{0.0f, 0.0f};

    ~Camera() override;
    static Camera* main();

    // Output size in pixels used by the conversions below; the render system sets it every
    // frame from its backend (default 1280 x 720).
    glm::vec2 pixelSize() const { return pixelSize_; }
    void SetPixelSize(glm::vec2 size) { pixelSize_ = size; }

    float aspect() const { return pixelSize_.y > 0 ? pixelSize_.x / pixelSize_.y : 1.0f; }
    float halfWidth() const { return size * aspect(); }
    glm::vec2 viewCenter() const;
    // The world box the camera sees.
    Bounds viewBounds() const;
    ViewMapping mapping() const;

    // World point -> output pixel (y down, (0,0) top-left) and back.
    glm::vec2 WorldToScreen(glm::vec2 world) const { return mapping().ToScreen(world); }
    glm::vec2 ScreenToWorld(glm::vec2 screen) const { return mapping().ToWorld(screen); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 pixelSize_{1280.0f, 720.0f};
    std::size_t enabledIndex_ = ~std::size_t{0};  // where this camera is in enabled_
    std::uint64_t enableOrder_ = 0;               // when it was last enabled
    // Unordered: main() picks by enabling order, not by place in the list.
    static inline SlotList<Camera, &Camera::enabledIndex_> enabled_;
    static inline std::uint64_t nextEnableOrder_ = 1;
};

}  // namespace engine
