#include "game/progression/RotateAvatar.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/progression/MapController.h"

namespace game {

glm::vec2 RotateAvatar::PinOffset(float degrees, float reach) {
    const float a = glm::radians(degrees);
    return {-std::sin(a) * reach, std::cos(a) * reach};
}

void RotateAvatar::LateUpdate() {
    auto* self = gameObject().GetComponent<engine::RectTransform>();
    MapController* map = MapController::HasLiveInstance()
                             ? &MapController::Instance()
                             : world().FindObjectOfType<MapController>();
    if (!self || !map || !map->activeButton) return;
    const auto* target = map->activeButton->gameObject().GetComponent<engine::RectTransform>();
    if (!target) return;

    // The button's centre in the marker's layout frame, and the anchor point the marker's
    // position is measured from (its parent's centre) in the same frame.
    self->anchorMin = self->anchorMax = {0.5f, 0.5f};
    const engine::RectTransform::Placement place = engine::RectTransform::PlacementOf(gameObject());
    const engine::UiRect r = target->canvasRect();
    const glm::vec2 local = place.FromCanvas({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    const glm::vec2 pivotPoint = place.rect.min() + place.rect.size() * self->pivot;
    self->anchoredPosition += local - pivotPoint;

    topHalf = flip && self->anchoredPosition.y > 0.0f;
    const float goal = topHalf ? 180.0f : 0.0f;
    // Placed for the first time, the marker stands as it should at once.
    const float step = placed_ ? std::min(1.0f, 2.0f * engine::Time::deltaTime()) : 1.0f;
    placed_ = true;
    groupAngleZ += (goal - groupAngleZ) * step;
    const float angle =
        rotate ? groupAngleZ + 5.0f * std::sin(2.0f * static_cast<float>(engine::Time::time()))
               : goal;
    if (Group) Group->anchoredPosition = PinOffset(angle, reach);
}

}  // namespace game
