#include "app/GameScenes.h"

#include "engine/scene/World.h"
#include "game/core/TransitionFX.h"

namespace app {

std::string LevelSceneName(int level) {
    return "Level" + std::to_string(level);
}

void BuildPersistentObjects(engine::World& world) {
    // Built once by the start-up scene; they survive every later load.
    if (!world.FindObjectOfType<game::TransitionFX>())
        world.CreateObject("TransitionFX").AddComponent<game::TransitionFX>();
}

void RegisterGameScenes(engine::SceneTable& table) {
    table.Add(kStartUpScene, "StartUp",
              [](engine::World& world) { BuildPersistentObjects(world); });
    table.Add(kHomeScene, "Home", [](engine::World&) {});
    for (int level = 1; level <= kMaxLevel; level++)
        table.Add(LevelBuildIndex(level), LevelSceneName(level), [](engine::World&) {});
    table.Add(kArenaScene, kArenaSceneName, [](engine::World&) {});
}

}  // namespace app
