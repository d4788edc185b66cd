/*
 * Drives a paged level list. Enabling a LevelPage reads the unlock count from GameConfig and opens
 * the matching page, and Next and Previous go through the same ShowPage, which keeps the index in
 * range. Entries work on their own: Init gives one its number, and enabling it redraws it from the
 * saved progress.
 */
#include "game/progression/LevelPage.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "game/core/GameConfig.h"
#include "game/progression/MapController.h"
#include "game/progression/MapScreens.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// Unlock 9 gives page 0, as level 10 comes next; unlock 10 gives page 1, which starts at level 11.
int LevelPage::OpenIndex(int max, int unlock) {
    return std::max(0, std::min(max, unlock / 10));
}

void LevelPage::OnEnable() {
    levelUnlock = GameConfig::GetlevelUnlock();
    ShowPage(OpenIndex(max, levelUnlock));
}

void LevelPage::ShowPage(int page) {
    const int count = static_cast<int>(levelPages.size());
    // Leaves before the clamp, whose upper bound would be -1 with no pages.
    if (count == 0) return;
    index = std::clamp(page, 0, count - 1);
    for (int i = 0; i < count; i++) {
        Show(levelPages[static_cast<std::size_t>(i)], i == index);
        // There may be fewer bullets than pages.
        if (i < static_cast<int>(bullets.size()))
            Show(bullets[static_cast<std::size_t>(i)], i == index);
    }
    engine::Log::Info(std::to_string(index));
    if (buttonN) buttonN->gameObject().SetActive(index < count - 1);
    if (buttonP) buttonP->gameObject().SetActive(index > 0);
}

void LevelPage::Next() {
    PlayClick();
    ShowPage(index + 1);
}

void LevelPage::Previous() {
    PlayClick();
    ShowPage(index - 1);
}

// --- one entry -------------------------------------------------------------------------------

void selectLevel::Awake() {
    if (button) listener_ = button->onClick.AddListener([this] { Click(); });
}

void selectLevel::Init(int levelIndex) {
    level = levelIndex;
    if (lvText) lvText->text = std::to_string(levelIndex);
}

void selectLevel::OnEnable() {
    Refresh();
}

void selectLevel::Refresh() {
    const int u = GameConfig::GetlevelUnlock();
    const bool open = level <= u + 1;
    Show(lockObj, !open);
    if (button) button->interactable = open;
    Show(starObj, level < u + 1);
    const int stars = GameConfig::GetStarLevel(GetSceneIndex(level));
    Show(star1, stars > 0);
    Show(star2, stars > 1);
    Show(star3, stars > 2);
}

void selectLevel::Click() {
    PlayClick();
    // Reads the unlock count afresh, since the look set by Refresh dates from its last run.
    if (level > GameConfig::GetlevelUnlock() + 1) return;
    OpenReadyPage(level);
}

}  // namespace game
