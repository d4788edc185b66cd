#pragma once
// The home scene's start of the map screens, the plain page actions of their buttons, and the
// test level dropdown.
//
// buttonStartGame, at Start: the map screens' unlock count catches up with the levels finished
// (LevelUnlock = max(LevelUnlock, LevelUnlocked): a level skipped from the home page, or
// finished before the map existed, is open on the map too), then MapController::topPassedLevel
// = LevelUnlock, and the time scale is 1. The check for a newer version is not made here: the
// home's version check (game::checkVersionGame, built with "UpdatePage") shows the update page.
// BackToHome shows "HomePage"; ClosePopup shows the previous page.
//
// DropdownHandlerSelectLevel: fills its dropdown with "LEVEL 1" ... "LEVEL 100"; choosing entry
// k makes level k + 1 the current level (CurrentLevel, and the map's currentLevel: the map
// shows that button active, so a tester can open any level).
#include "engine/scene/Object.h"
#include "engine/ui/Dropdown.h"
#include "game/core/Singleton.h"

namespace game {

class buttonStartGame : public Singleton<buttonStartGame> {
public:
    void BackToHome();
    void ClosePopup();

protected:
    void Start() override;
};

class DropdownHandlerSelectLevel : public Singleton<DropdownHandlerSelectLevel> {
public:
    static constexpr int kEntries = 100;
    engine::Ref<engine::Dropdown> dropdown;

    void Choose(int entry);

protected:
    void Start() override;
};

}  // namespace game
