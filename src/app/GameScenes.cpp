#include "app/GameScenes.h"

#include "engine/scene/World.h"

namespace app {

std::string LevelSceneName(int level) {
    return "Level" + std::to_string(level);
}

void RegisterGameScenes(engine::SceneTable& table) {
    table.Add(kStartUpScene, "StartUp", [](engine::World&) {});
    table.Add(kHomeScene, "Home", [](engine::World&) {});
    for (int level = 1; level <= kMaxLevel; level++)
        table.Add(LevelBuildIndex(level), LevelSceneName(level), [](engine::World&) {});
    table.Add(kArenaScene, kArenaSceneName, [](engine::World&) {});
}

}  // namespace app
