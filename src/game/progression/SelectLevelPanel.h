#pragma once
// The home's level select page ("SelectLevelPage"): every level of the table as an item on
// pages of twenty that snap sideways (engine::PageView), arrows to turn them, a close button
// and the count "LastestLevel/100". Finished levels can be replayed from here; the next new
// level is started from the home's play button.
//
// SelectLevelPanel (on the page's panel): whenever the page shows, levelProgressText :=
// LastestLevel + "/100" and the arrows are updated (CheckArrow, also on every page change):
// no page, both hidden; the first page, only the right one; the last page, only the left one;
// between, both. The close button shows the home page.
//
// ItemSelectLevelController (one per level): Init (when it starts and whenever it shows) shows
// the level number and hides the lock; a level not finished yet (LevelUnlocked < level) gets the
// grey frame, a finished bonus level the grey frame with the lock in place of its number, any
// other finished level the green frame; the item's button is interactable only when a tap
// would start the level (a locked item takes the tap and does nothing). Ordinary and bonus items
// show their tile (bGParent), a boss item its boss picture (bossAvatarParent) instead; a rescue
// item keeps what it was built with (the tile, with a cage badge). Click: only a finished level
// that is not a bonus level starts: CurrentLevel := level, MainMenuManager::isChooseLevelSelected,
// then MainMenuManager::PlayGame. Any other tap does nothing; so does a tap while the home cannot
// be left yet (MainMenuManager::CanLeave: the level just played is not taken in), which then
// changes neither CurrentLevel nor the flag.
//
// Keyboard and gamepad: the home canvas's navigation (engine::UiSystem) moves between the items
// that can be started and the arrows (an item on another page turns the pages to it), and
// submits as a tap; the back key closes the page (the close button, through the home's
// BackKeyController).
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "game/progression/LevelProgressData.h"

namespace engine {
class Transform;
}

namespace game {

class BackKeyController;
class UIManager;
class UIPanel;

class ItemSelectLevelController : public engine::Component {
public:
    LevelType levelType = LevelType::Coin;
    int level = 1;
    engine::Ref<engine::GameObject> bossAvatarParent, bGParent, iconLock;
    engine::Ref<engine::Image> bossAvatarImage, frameAvatarImage;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Button> button;  // interactable only while a tap starts the level
    std::string frameGraySprite = "Progress/Frame/Grey", frameGreenSprite = "Progress/Frame/Green";

    void Init();
    void Click();

protected:
    void OnEnable() override { Init(); }
    void Start() override { Init(); }
};

class SelectLevelPanel : public engine::Component {
public:
    static constexpr int kColumns = 5, kRows = 4, kPerPage = kColumns * kRows;

    std::vector<engine::Ref<ItemSelectLevelController>> itemSelectLevel;
    engine::Ref<engine::Text> levelProgressText;
    engine::Ref<engine::Button> closeButton, arrowPageLeftButton, arrowPageRightButton;
    engine::Ref<engine::PageView> pageView;

    void Init();
    void CheckArrow();
    void CloseButtonClick();

protected:
    void OnEnable() override { Init(); }
    void Start() override;
};

// Builds the page under the home canvas `root` over the home page's panel; `data` gives the
// items' kinds and boss pictures (without a table every level is an ordinary one). The back
// key presses its close button.
void BuildSelectLevelPage(engine::Transform& root, UIManager& ui, UIPanel& homePanel,
                          BackKeyController& back, const LevelProgressData* data);

}  // namespace game
