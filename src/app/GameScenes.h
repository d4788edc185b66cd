#pragma once
// The game's scene table: build index 0 is the start-up scene, 1 the home scene, level L is
// build index L + 1, and the arena is the scene "StickClashModeScene".
#include <string>

#include "engine/scene/SceneTable.h"
#include "engine/services/RemoteConfig.h"

namespace game {
class API;
}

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
// The ad overlay previews ("ad-preview", "ad-preview-interstitial", "ad-preview-banner") take
// 902 to 904 (AdPreviewScene.h).

inline int LevelBuildIndex(int level) {
    return level + 1;
}
std::string LevelSceneName(int level);

// The objects that live across scene loads (the screen transition, the sound player, the
// service facade), made when missing, and the hooks that connect the page navigation and the
// scene routing to them (sounds, links, hiding the banner).
void BuildPersistentObjects(engine::World& world);

// The prefix of the app record's remote key ("frostfire_apiInfor_android").
inline const std::string kRemotePrefix = "frostfire_";

// The service facade on its own object that survives loads, made when missing: prefix
// kRemotePrefix and the default records of the bundled content/remote_defaults.json.
game::API& BuildServiceFacade(engine::World& world);

// Sets the facade's default records from a defaults document (remote key -> record JSON) read
// from `source`. A record that is missing or unreadable keeps the built-in one, with an error
// line naming the source and the key. Returns the number of records taken.
int ApplyDefaultRecords(game::API& api, const engine::RemoteConfig::Values& values,
                        const std::string& source);

// Fills the table with every scene of the game.
void RegisterGameScenes(engine::SceneTable& table);

}  // namespace app
