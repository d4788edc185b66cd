#pragma once
// The game's scene table: build index 0 is the start-up scene, 1 the home scene, level L is
// build index L + 1, and the arena is the scene "StickClashModeScene".
#include <string>

#include "engine/scene/SceneTable.h"

namespace app {

constexpr int kStartUpScene = 0;
constexpr int kHomeScene = 1;
// Highest level number that has a slot in the table.
constexpr int kMaxLevel = 200;
// The arena sits after every level slot so that "the next build index" never leads into it.
constexpr int kArenaScene = kMaxLevel + 2;
inline const std::string kArenaSceneName = "StickClashModeScene";
// Scenes for looking at the engine's pieces (not part of the game's flow).
constexpr int kGalleryScene = 900;
inline const std::string kGallerySceneName = "ui-gallery";
constexpr int kRenderTestScene = 901;
inline const std::string kRenderTestSceneName = "render-test";

inline int LevelBuildIndex(int level) {
    return level + 1;
}
std::string LevelSceneName(int level);

// The objects that live across scene loads (the screen transition, the sound player), made
// when missing, and the hooks that connect the page navigation to them.
void BuildPersistentObjects(engine::World& world);

// Fills the table with every scene of the game.
void RegisterGameScenes(engine::SceneTable& table);

}  // namespace app
