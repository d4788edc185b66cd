/*
 * Turns pointer events and Press calls into onPressDown and onClick while the button is
 * interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerDown(const UiPointerData& data) {
    // While it is already pressed, another press fires nothing.
    if (!IsInteractable() || isPressed()) return;
    Selectable::OnPointerDown(data);
    onPressDown.Invoke();
}

void Button::OnPointerClick(const UiPointerData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
