/*
 * Counts down in unscaled time and re-arms before each load call, which spaces repeated requests
 * by restartSeconds.
 */
#include "game/home/LoadingScenesControll.h"

#include "engine/time/Time.h"
#include "game/core/SceneMgr.h"

namespace game {

void LoadingScenesControll::OnEnable() {
    countdown_ = startSeconds;
}

void LoadingScenesControll::Update() {
    countdown_ -= engine::Time::unscaledDeltaTime();
    if (countdown_ > 0.0f) return;
    countdown_ = restartSeconds;
    SceneMgr::LoadSceneWithName(NextScenes);
}

}  // namespace game
