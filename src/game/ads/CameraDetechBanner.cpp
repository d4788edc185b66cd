/*
 * Works out how far the banner strip reaches into the camera's view and moves the camera's object
 * by that much, remembering the applied offset so that it can be swapped or taken off later.
 */
#include "game/ads/CameraDetechBanner.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AdOverlay.h"
#include "game/ads/CanvasDetechBanner.h"

namespace game {

glm::vec2 CameraDetechBanner::Offset(bool showing, bool atTop, glm::vec2 pixelSize,
                                     float cameraSize) {
    if (!showing || !(pixelSize.y > 0.0f)) return {0.0f, 0.0f};
    const auto side =
        atTop ? engine::AdViewPosition::TopCenter : engine::AdViewPosition::BottomCenter;
    const float strip = engine::AdOverlay::BannerRect(pixelSize, side).h;
    // A view is 2 * cameraSize world units high: a strip of 108 pixels out of 1080 at size 5 gives
    // 0.1 * 10 = 1 unit.
    const float world = strip / pixelSize.y * 2.0f * cameraSize;
    // Moving the view down lifts the world on screen.
    return {0.0f, atTop ? world : -world};
}

void CameraDetechBanner::OnEnable() {
    applied_ = {0.0f, 0.0f};
    LateUpdate();
}

void CameraDetechBanner::OnDisable() {
    transform().SetPosition(transform().position() - applied_);
    applied_ = {0.0f, 0.0f};
}

void CameraDetechBanner::LateUpdate() {
    const engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    if (!camera) return;
    const glm::vec2 offset = Offset(CanvasDetechBanner::isShowBanner,
                                    CanvasDetechBanner::AtTop(CanvasDetechBanner::bannerPosition),
                                    camera->pixelSize(), camera->size);
    if (offset == applied_) return;
    // Only the difference is applied, so movement from elsewhere is kept.
    transform().SetPosition(transform().position() - applied_ + offset);
    applied_ = offset;
}

}  // namespace game
