/*
 * Runs a one-shot delayed scene change as a coroutine.
 */
#include "game/core/LoadNextScene.h"

#include "engine/scene/World.h"

namespace game {

void LoadNextScene::Start() {
    StartRoutine(Run());
}

engine::Routine LoadNextScene::Run() {
    co_await engine::Wait::Seconds(withDelay);
    // The index is read after the wait, so it counts from the scene active then.
    world().LoadScene(world().activeSceneIndex() + 1);
}

}  // namespace game
