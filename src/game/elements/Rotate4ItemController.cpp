/*
 * Turns the hub first and places the platforms afterwards, so each platform takes its point's
 * position from the same update, not the previous one.
 */
#include "game/elements/Rotate4ItemController.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void Rotate4ItemController::Update() {
    if (!centerPointObject) return;
    engine::Transform& hub = centerPointObject->transform();
    hub.SetLocalRotation(hub.localRotation() +
                         speedRotate * static_cast<float>(direction) * engine::Time::deltaTime());
    // Points and platforms pair up by index; with 4 points and 3 platforms, the fourth point is
    // ignored.
    const size_t n = std::min(point.size(), ground.size());
    for (size_t i = 0; i < n; i++) {
        if (!ground[i] || !point[i]) continue;
        const glm::vec2 at = point[i]->transform().position();
        ground[i]->transform().SetPosition({at.x, at.y + kHang});
    }
}

}  // namespace game
