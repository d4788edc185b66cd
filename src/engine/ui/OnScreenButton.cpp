/*
 * Records which pointer pressed the button and reports its name and axis value until that pointer
 * lets go.
 */
#include "engine/ui/OnScreenButton.h"

namespace engine {

void OnScreenButton::Contribute(OnScreenHeld& held) const {
    if (!this->held()) return;
    if (!buttonName.empty()) held.Hold(buttonName);
    if (!axisName.empty()) held.AddAxis(axisName, axisValue);
}

void OnScreenButton::Release() {
    heldBy_ = -1;
    ClearPressed();
}

void OnScreenButton::OnPointerDown(const UiPointerData& data) {
    if (!IsInteractable() || held()) return;
    Selectable::OnPointerDown(data);
    heldBy_ = data.pointerId;
}

void OnScreenButton::OnPointerUp(const UiPointerData& data) {
    // Another finger lifting over the button must not release it; heldBy_ is the owner.
    if (data.pointerId != heldBy_) return;
    Release();
}

}  // namespace engine
