/*
 * Starts a real-time wait at each enable, then deactivates the object that carries it.
 */
#include "game/home/LoadingPanel.h"

#include "engine/scene/GameObject.h"

namespace game {

void LoadingPanel::OnEnable() {
    StartRoutine(HideLater());
}

engine::Routine LoadingPanel::HideLater() {
    co_await engine::Wait::RealSeconds(hideSeconds);
    gameObject().SetActive(false);
}

}  // namespace game
