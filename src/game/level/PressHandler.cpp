/*
 * Turns a pointer going down into a counted press, sharing one path with presses from code.
 */
#include "game/level/PressHandler.h"

namespace game {

bool PressHandler::Press() {
    if (!IsInteractable()) return false;
    // Counted before the event fires, so listeners already see the new total.
    pressCount_++;
    OnPress.Invoke();
    return true;
}

void PressHandler::OnPointerDown(const engine::UiPointerData& data) {
    engine::Selectable::OnPointerDown(data);
    Press();
}

}  // namespace game
