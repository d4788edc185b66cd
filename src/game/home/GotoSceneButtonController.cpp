/*
 * Sends a button press on to SceneMgr with the scene name set on the component, after checking
 * that there is one.
 */
#include "game/home/GotoSceneButtonController.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/SceneMgr.h"

namespace game {

void GotoSceneButtonController::OnButtonPressed() {
    if (GotoSceneName.empty()) {
        engine::Log::Warning("GotoSceneButtonController on '" + gameObject().name() +
                             "': no scene name set");
        return;
    }
    SceneMgr::LoadSceneWithName(GotoSceneName);
}

}  // namespace game
