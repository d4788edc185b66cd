#include "engine/ui/OnScreenButton.h"

namespace engine {

void OnScreenButton::Contribute(std::map<std::string, float>& axes,
                                std::set<std::string>& buttons) const {
    if (!held()) return;
    if (!buttonName.empty()) buttons.insert(buttonName);
    if (!axisName.empty()) axes[axisName] += axisValue;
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
    if (data.pointerId != heldBy_) return;
    Release();
}

}  // namespace engine
