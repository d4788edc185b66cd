/*
 * Hides the hint when its button is pressed; once the hint object is gone, a press does nothing.
 */
#include "game/level/ButtonTutorials.h"

#include "engine/scene/GameObject.h"

namespace game {

void ButtonTutorials::OnPointerDown(const engine::UiPointerData&) {
    if (engine::GameObject* hint = tutObject.get()) hint->SetActive(false);
}

}  // namespace game
