#pragma once
// The level's HUD canvas, built in code:
//
//   engine::GameObject& hud = game::BuildLevelHud(world, {.level = 3});
//
// builds a screen-space canvas named "LevelHud" with a game::UIManager and three pages:
// "GamePage" (default: level banner, hearts and coins, magnet timer, key icons, letter bar,
// swap, pause and skip buttons, on-screen move and jump controls, the overview's view button
// and camera joystick), "PausePage" (resume, home,
// replay, the music / effects / haptics switches, skip by coins) and "RevivePage" (revive by
// ad, no revive, replay). The game::GamePlayCanvasController on the root has every reference
// filled. Buttons carry plain names ("PauseButton", "ResumeButton", "HomeButton",
// "ReplayButton", "ReviveAdsButton", "NoReviveButton", "ReplayReviveButton",
// "SkipAdsButton", "SkipCoinButton", "SwapButton", "MusicButton", "SoundFXButton",
// "VibrateButton", "JumpButton", "LeftButton", "RightButton", "ViewButton"; the joystick is
// "CameraJoystick") so input scripts can click them. The root also carries the
// game::LevelOverview that the view button switches (the level scene gives it the camera). With
// firstLevelTutorial the first level's hint texts and a game::Tutorial01 are added as well. The
// level's PoolingManager (when there is one) gets the flying icon templates it lacks, and a live
// GameManager without key icons gets the HUD's ("KeyFire", "KeyIce"). The root's
// game::BackKeyController pauses on the back key, resumes on the pause page and waits out the
// revive offer and the win.
// The look and the widgets come from the game's UI kit (game/ui/Widgets.h).
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {
class PoolingManager;
}

namespace game {

struct LevelHudOptions {
    int level = 1;
    bool firstLevelTutorial = false;
};

// The view button's hint (level 2) and the pet hint (a level with a pet) come from
// game/level/LevelTutorials.h; the beating heart of a heart gained, the revive offer's notice
// of the fallen character and the pause card's theme picture from game/level/LevelEffects.h.
engine::GameObject& BuildLevelHud(engine::World& world, const LevelHudOptions& options = {});

// Gives the level's effect pool the HUD's flying icons (fire and ice key, heart, magnet,
// letter) where it has none; BuildLevelHud does it for the pool of the world it builds in.
void AddFlyingIconTemplates(game::PoolingManager& pool);

// Every text of the HUD that goes through the language table (its keys).
const std::vector<std::string_view>& LevelHudTextKeys();

}  // namespace game
