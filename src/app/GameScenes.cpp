#include "app/GameScenes.h"

#include "app/GalleryScene.h"
#include "app/RenderTestScene.h"
#include "engine/scene/World.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameSoundBank.h"
#include "game/core/TransitionFX.h"
#include "game/home/UIManager.h"

namespace app {

std::string LevelSceneName(int level) {
    return "Level" + std::to_string(level);
}

void BuildPersistentObjects(engine::World& world) {
    // Built once by the start-up scene; they survive every later load.
    if (!world.FindObjectOfType<game::TransitionFX>())
        world.CreateObject("TransitionFX").AddComponent<game::TransitionFX>();
    game::GameSoundBank::Spawn(world);
    game::UIManager::playSound = [](std::string_view sound) {
        game::AudioManager::Instance().Shot(sound);
    };
}

void RegisterGameScenes(engine::SceneTable& table) {
    table.Add(kStartUpScene, "StartUp",
              [](engine::World& world) { BuildPersistentObjects(world); });
    table.Add(kHomeScene, "Home", [](engine::World&) {});
    for (int level = 1; level <= kMaxLevel; level++)
        table.Add(LevelBuildIndex(level), LevelSceneName(level), [](engine::World&) {});
    table.Add(kArenaScene, kArenaSceneName, [](engine::World&) {});
    table.Add(kGalleryScene, kGallerySceneName, BuildGalleryScene);
    table.Add(kRenderTestScene, kRenderTestSceneName, BuildRenderTestScene);
}

}  // namespace app
