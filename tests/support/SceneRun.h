#pragma once
// A scene of the game's scene table built as the game runs it, headless: an in-memory profile,
// the sound bank, the level statics cleared (CharacterTestRun); the start-up scene's lasting
// objects made first when the scene is another, then `prepare` run (the profile is bound by
// then: set what the scene should meet), then the scene loaded and run for two seconds.
#include <functional>

#include "app/GameScenes.h"
#include "engine/scene/SceneTable.h"
#include "game/core/SceneIndex.h"
#include "support/CharacterTestRun.h"

namespace testing_support {

class SceneRun : public CharacterTestRun {
public:
    explicit SceneRun(const engine::SceneInfo& scene, const std::function<void()>& prepare = {}) {
        app::RegisterGameScenes(world.scenes());
        if (scene.buildIndex != game::kStartUpScene) {
            world.LoadSceneNow(game::kStartUpScene);
            Frames(2);
        }
        if (prepare) prepare();
        world.LoadSceneNow(scene.buildIndex);
        Seconds(2.0);
    }
};

}  // namespace testing_support
