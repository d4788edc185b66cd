/*
 * Leaves the splash by asking SceneMgr for the home scene.
 */
#include "game/home/SplashController.h"

#include "game/core/SceneMgr.h"

namespace game {

void SplashController::DoJoinGame() {
    SceneMgr::LoadScene(kHomeScene, "");
}

}  // namespace game
