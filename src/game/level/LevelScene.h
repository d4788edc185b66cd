#pragma once
// The scene of one level (build index level + 1):
//
//   world.scenes().Add(level + 1, name, [level](engine::World& w) { game::BuildLevelScene(w,
//   level);
//   });
//
// Builds content/levels/level_NNN.tmj through LoadLevel, reading the map properties
// levelTheme (int 0..3, default 0), fire (bool, default true: the fire character starts
// controlled) and tutorial (bool, default false: the first-level tutorial of the HUD); adds
// the level run (game::GameManager, set up before the other managers use it) and the HUD.
// The characters get their marker, glow and pushing hand (game/level/LevelMarkers.h).
//
// The level camera ("Main Camera") gets the overview (game::CameraController, switched by the
// HUD's view button, panned with its camera joystick, see game/level/LevelOverview.h). Its follow
// camera is bounded by the map's canvas (width x height tiles from the map's top-left corner),
// reaching kControlsMargin further down: the level is drawn on it and the shipped maps' outer
// walls and floor run along its edges, so the views show nothing past the level's sides and
// top, and below it only the room that keeps the floor above the on-screen controls. The overview
// size is OverviewCameraSize: as much of the level as the view shows without passing those edges,
// at least the normal size and at most kOverviewMaxZoom times it. A map without a size leaves the
// camera unbounded (a warning says so) and zooms out kOverviewMaxZoom times.
// A level without a map (past the last shipped one) or a map with errors builds nothing: the
// game goes home (scene 1, page "HomePage") as a plain arrival (MainMenuManager::ClearRunOutcome:
// nothing won, lost or paid) and shows the toast "Comming Soon"; a broken map's errors are in the
// log.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kComingSoonToast = "Comming Soon";

inline constexpr float kOverviewMaxZoom = 2.0f;
// How far below the map the camera may look (world units): the height of the HUD's on-screen
// controls at the normal camera size, so a character on the map's floor is never behind them.
inline constexpr float kControlsMargin = 2.5f;

// A level's boundaries in world units.
struct LevelExtent {
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
};

// The overview's camera size for a level of that extent (see above); aspect = width / height
// of the view.
float OverviewCameraSize(const LevelExtent& extent, float normalSize, float aspect);

// The map properties a level scene reads.
struct LevelMapSettings {
    int levelTheme = 0;
    bool fire = true;
    bool tutorial = false;
};

// The content path of a level's map ("levels/level_007"), and its file when it exists.
std::string LevelMapName(int level);
std::optional<std::filesystem::path> FindLevelMap(int level);

// Builds the level scene (or goes home when the level cannot be built).
void BuildLevelScene(engine::World& world, int level);
// The same from a map file (tests, replays of a map file); false when nothing was built and
// the game went home.
bool BuildLevelSceneFromFile(engine::World& world, int level, const std::filesystem::path& map);

}  // namespace game
