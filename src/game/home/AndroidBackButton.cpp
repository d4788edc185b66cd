/*
 * Turns the back key into a click on one button, which is either assigned beforehand or found on
 * the same object in Awake.
 */
#include "game/home/AndroidBackButton.h"

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"

namespace game {

void AndroidBackButton::Awake() {
    if (!button) button = gameObject().GetComponent<engine::Button>();
    if (!button)
        engine::Log::Warningf("AndroidBackButton on '{}': no button to click", gameObject().name());
}

void AndroidBackButton::Update() {
    if (!engine::Input::GetButtonDown(kBackButton)) return;
    // Checked at each press, since Awake only warns when there is no button.
    if (engine::Button* b = button.get()) b->onClick.Invoke();
}

}  // namespace game
