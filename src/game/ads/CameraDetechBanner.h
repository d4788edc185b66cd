#pragma once
// Keeps the world a camera shows clear of the banner ad: while the banner shows (the shared
// state of CanvasDetechBanner), the camera's object is moved by the banner strip's height in
// world units, so what stood at the screen's edge under the strip (the home screen's floor and
// doors) is lifted above a bottom banner or lowered under a top one. Without a banner the
// camera is back where it was when this component was enabled. The strip is measured every
// frame on the camera's output (engine::AdOverlay::BannerRect), so a resized window follows.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace game {

class CameraDetechBanner : public engine::Component {
public:
    // The camera's offset (world units) for the banner state and the camera's view.
    static glm::vec2 Offset(bool showing, bool atTop, glm::vec2 pixelSize, float cameraSize);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    glm::vec2 applied_{0.0f, 0.0f};
};

}  // namespace game
