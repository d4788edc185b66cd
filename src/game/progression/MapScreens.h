#pragma once
// The map and list screens of the home scene, built with it:
//   "MapPage"        the level map (game::MapController) over the whole screen: a close cross
//                    back to the home page, "List" to the list screen and, when the remote
//                    configuration's IsEnableDebug is on, the test level dropdown;
//   "LevelListPage"  the levels ten to a page (game::LevelPage, game::selectLevel) with bullets
//                    and next / previous; its close goes back to the map;
//   "ReadyPage"      the ready page of the level chosen on either (game::LevelInfo): "Level N",
//                    "Cost :" + StaminaCost, the level's rating (game::starControl), Play
//                    through the home's stamina gate (game::StaminaGate) and a close cross
//                    back to the screen it was opened from.
// The home page's "Map" button opens the map. The back key presses each page's close.
#include <string_view>

namespace engine {
class Transform;
}

namespace game {

class BackKeyController;
class UIManager;
class UIPanel;

inline constexpr std::string_view kLevelListPage = "LevelListPage";

// Builds the three pages under root (ui's canvas). Call it after game::BuildRefillPage (the
// ready page's Play goes through its stamina gate) and before the placeholder pages.
void BuildMapScreens(engine::Transform& root, UIManager& ui, UIPanel& homePanel,
                     BackKeyController& back);

// The scene's page navigation (nullptr when it has none).
UIManager* Navigation();
// The sound "Click" of the scene's sound player (none: silence).
void PlayClick();
// A level chosen on the map or the list: CurrentScene = GetSceneIndex(level), CurrentLevel =
// CurrentLevelID = level, and the ready page shows.
void OpenReadyPage(int level);

}  // namespace game
