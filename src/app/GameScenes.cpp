/*
 * Fills one scene table for the program, each entry pairing a build index and a name with the
 * function that builds that scene into a world; the ad preview scene adds its own entry.
 */
#include "app/GameScenes.h"

#include "game/arena/ArenaScene.h"
#include "game/core/SceneIndex.h"
#include "game/dev/AdPreviewScene.h"
#include "game/dev/GalleryScene.h"
#include "game/dev/RenderTestScene.h"
#include "game/home/HomeScene.h"
#include "game/home/StartUpScene.h"
#include "game/level/LevelScene.h"

namespace app {

void RegisterGameScenes(engine::SceneTable& table) {
    table.Add(game::kStartUpScene, "StartUp", game::BuildStartUpScene);
    table.Add(game::kHomeScene, "Home", game::BuildHomeScene);
    // The builder captures level by value because it outlives the loop variable and runs when the
    // scene loads.
    for (int level = 1; level <= game::kMaxLevel; level++)
        table.Add(game::LevelBuildIndex(level), game::LevelSceneName(level),
                  [level](engine::World& world) { game::BuildLevelScene(world, level); });
    table.Add(game::kArenaScene, game::kArenaSceneName, game::BuildArenaScene);
    table.Add(game::kGalleryScene, game::kGallerySceneName, game::BuildGalleryScene);
    table.Add(game::kRenderTestScene, game::kRenderTestSceneName, game::BuildRenderTestScene);
    game::AdPreviewScene::Register(table);
}

}  // namespace app
