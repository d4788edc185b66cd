/*
 * Sets up the map's progress and time scale when the home scene starts, handles two navigation
 * buttons and lets a dropdown change the current level. Progress passes through GameConfig to
 * MapController's static values.
 */
#include "game/progression/buttonStartGame.h"

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/core/GameConfig.h"
#include "game/home/MainMenuManager.h"
#include "game/home/UIManager.h"
#include "game/progression/MapController.h"
#include "game/progression/MapScreens.h"

namespace game {

void buttonStartGame::Start() {
    GameConfig::SetLevelUnLock(GameConfig::LevelUnlocked());
    // Read back from GameConfig, not copied from the argument above, because the stored count may
    // be the higher one.
    MapController::topPassedLevel = GameConfig::GetlevelUnlock();
    engine::Time::SetTimeScale(1.0f);
}

void buttonStartGame::BackToHome() {
    if (UIManager* nav = Navigation()) nav->ShowPage(MainMenuManager::kHomePage);
}

void buttonStartGame::ClosePopup() {
    if (UIManager* nav = Navigation()) nav->ShowPreviousPage();
}

void DropdownHandlerSelectLevel::Start() {
    if (!dropdown) return;
    std::vector<std::string> options;
    for (int i = 1; i <= kEntries; i++)
        options.push_back("LEVEL " + std::to_string(i));
    dropdown->options = std::move(options);
    // Levels count from 1 and entries from 0, so level 7 selects entry 6. Setting it silently
    // avoids running Choose.
    dropdown->SetValueWithoutNotify(GameConfig::CurrentLevel() - 1);
    dropdown->onValueChanged.AddListener([this](int entry) { Choose(entry); });
}

void DropdownHandlerSelectLevel::Choose(int entry) {
    GameConfig::SetCurrentLevel(entry + 1);
    MapController::currentLevel = entry + 1;
    if (auto* map = world().FindObjectOfType<MapController>()) map->Refresh();
}

}  // namespace game
