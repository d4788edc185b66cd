#pragma once
// Puts back what the home scene's tests change between scenes: the home's outcome flags and
// hooks, the scene routing's loading flag and the event bus.
#include "game/core/EventDispatcher.h"
#include "game/core/SceneMgr.h"
#include "game/home/MainMenuManager.h"

namespace testing_support {

inline void ResetHomeStatics() {
    using game::MainMenuManager;
    MainMenuManager::isHome = MainMenuManager::isWin = false;
    MainMenuManager::isChooseLevelSelected = MainMenuManager::isWordComplete = false;
    MainMenuManager::collectedWinGold = 0;
    MainMenuManager::showReward = nullptr;
    MainMenuManager::deliverReward = nullptr;
    game::SceneMgr::isLoading = false;
    game::EventDispatcher::ClearAllListener();
}

}  // namespace testing_support
