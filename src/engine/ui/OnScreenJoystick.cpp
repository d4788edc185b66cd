/*
 * Converts one pointer's position into a stick vector and a knob offset. Pressing claims the stick
 * for that pointer, drags from it call MoveTo, and Release recentres everything.
 */
#include "engine/ui/OnScreenJoystick.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

void OnScreenJoystick::Contribute(OnScreenHeld& held) const {
    if (!this->held()) return;
    if (!axisName.empty()) held.AddAxis(axisName, stick_.x);
    if (!verticalAxisName.empty()) held.AddAxis(verticalAxisName, stick_.y);
}

void OnScreenJoystick::Release() {
    heldBy_ = -1;
    stick_ = {0.0f, 0.0f};
    if (RectTransform* k = knob.get()) k->anchoredPosition = {0.0f, 0.0f};
    ClearPressed();
}

void OnScreenJoystick::MoveTo(glm::vec2 screenPoint) {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    // A range of zero or less is rejected because it is the divisor below.
    if (!rt || movementRange <= 0.0f) return;
    glm::vec2 offset = rt->ScreenToLocal(screenPoint) - rt->rect().center();
    float len = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Shortens the offset but keeps its direction: with range 80, (120, 160) has length 200 and
    // becomes (48, 64), so the stick reads (0.6, 0.8).
    if (len > movementRange) offset *= movementRange / len;
    stick_ = offset / movementRange;
    if (RectTransform* k = knob.get()) k->anchoredPosition = offset;
}

void OnScreenJoystick::OnPointerDown(const UiPointerData& data) {
    if (!IsInteractable() || held()) return;
    Selectable::OnPointerDown(data);
    heldBy_ = data.pointerId;
    MoveTo(data.position);
}

void OnScreenJoystick::OnDrag(const UiPointerData& data) {
    if (data.pointerId == heldBy_) MoveTo(data.position);
}

void OnScreenJoystick::OnPointerUp(const UiPointerData& data) {
    if (data.pointerId == heldBy_) Release();
}

}  // namespace engine
