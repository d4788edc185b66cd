/*
 * Builds the level select page and keeps it up to date: a grid of level items spread over sideways
 * pages, two arrows and a progress count. BuildSelectLevelPage creates the objects and fills in
 * the components' references, while the player's progress is read from GameConfig later, in the
 * Init of the items and of the panel. Init runs on enable and on start, so showing the page again
 * picks up new progress. A tap goes from an item's button through Click to
 * MainMenuManager::PlayGame; a page turn comes back through the page view's onPageChanged to
 * CheckArrow.
 */
#include "game/progression/SelectLevelPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/CanvasDetechBanner.h"
#include "game/core/GameConfig.h"
#include "game/home/BackKeyController.h"
#include "game/home/MainMenuManager.h"
#include "game/home/PopupPage.h"
#include "game/home/UIManager.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

using ui::kCentre;
using ui::kTheme;

// An item is smaller than its grid cell, which leaves gaps of 232 - 168 = 64 across and 146 - 132
// = 14 down. The view is exactly one grid, 5 x 232 = 1160 by 4 x 146 = 584, so changing a step or
// a count resizes the view and the pages too.
constexpr glm::vec2 kItemSize{168.0f, 132.0f};
constexpr float kColumnStep = 232.0f, kRowStep = 146.0f;
constexpr glm::vec2 kViewSize{kColumnStep * SelectLevelPanel::kColumns,
                              kRowStep* SelectLevelPanel::kRows};

// Null is accepted and ignored, so callers can pass references that were not filled in.
void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

// --- items --------------------------------------------------------------------------------------

void ItemSelectLevelController::Init() {
    // Init can run many times on one item, so the number and the lock first go back to their plain
    // state; the bonus branch below then changes them.
    if (levelText) {
        levelText->text = std::to_string(level);
        levelText->gameObject().SetActive(true);
    }
    SetShown(iconLock.get(), false);
    // The unlock count is inclusive: at 7, item 7 is finished and item 8 is not.
    const bool finished = GameConfig::LevelUnlocked() >= level;
    std::string frame = frameGreenSprite;
    // Unfinished is tested before the level's kind, so a bonus level not reached yet still shows
    // its number and no lock.
    if (!finished) {
        frame = frameGraySprite;
    } else if (levelType == LevelType::Bonus) {
        frame = frameGraySprite;
        if (levelText) levelText->gameObject().SetActive(false);
        SetShown(iconLock.get(), true);
    }
    if (frameAvatarImage) frameAvatarImage->sprite = frame;
    // This is the opposite of the first test in Click. Change the two together, or the button
    // would offer taps that Click ignores.
    if (button) button->interactable = finished && levelType != LevelType::Bonus;
    switch (levelType) {
        case LevelType::Coin:
        case LevelType::Bonus:
            SetShown(bGParent.get(), true);
            SetShown(bossAvatarParent.get(), false);
            break;
        case LevelType::Boss:
            SetShown(bGParent.get(), false);
            SetShown(bossAvatarParent.get(), true);
            break;
        case LevelType::Rescue:
            break;  // as built
    }
}

void ItemSelectLevelController::Click() {
    // Progress is tested again here because Click is public and the button's state dates from the
    // last Init.
    if (GameConfig::LevelUnlocked() < level || levelType == LevelType::Bonus) return;
    // Instance() is used only once a manager is known to exist, live or found in the world;
    // without one the tap does nothing.
    if (!MainMenuManager::HasLiveInstance() && !world().FindObjectOfType<MainMenuManager>()) return;
    MainMenuManager& home = MainMenuManager::Instance();
    // Until the home has taken in the level just played it starts nothing (PlayGame would
    // refuse): the choice would linger and mark the next level played as a replay.
    if (!home.CanLeave()) return;
    // The level and the flag are both set before PlayGame, so they are in place when it runs.
    GameConfig::SetCurrentLevel(level);
    MainMenuManager::isChooseLevelSelected = true;
    home.PlayGame();
}

// --- the panel ----------------------------------------------------------------------------------

void SelectLevelPanel::Start() {
    // The listener is added here and not in Init, which runs on every enable and would add one
    // more each time. It holds a reference that it tests, in case a page change is reported after
    // the panel has gone.
    if (pageView)
        pageView->onPageChanged.AddListener([self = engine::Ref<SelectLevelPanel>(this)](int) {
            if (self) self->CheckArrow();
        });
    Init();
}

void SelectLevelPanel::Init() {
    if (levelProgressText)
        levelProgressText->text = std::to_string(GameConfig::LastestLevel()) + "/" +
                                  std::to_string(MainMenuManager::kLastLevel);
    CheckArrow();
}

// Works from the page count n and the zero-based current page p. With n = 5, page 0 shows only the
// right arrow, page 2 both and page 4 only the left one. A single page, or a missing page view (n
// = 0), hides both.
void SelectLevelPanel::CheckArrow() {
    const int n = pageView ? pageView->pageCount() : 0;
    const int p = pageView ? pageView->currentPage() : 0;
    SetShown(arrowPageLeftButton ? &arrowPageLeftButton->gameObject() : nullptr, n > 0 && p > 0);
    SetShown(arrowPageRightButton ? &arrowPageRightButton->gameObject() : nullptr,
             n > 0 && p < n - 1);
}

void SelectLevelPanel::CloseButtonClick() {
    if (UIManager::HasLiveInstance() || world().FindObjectOfType<UIManager>())
        UIManager::Instance().ShowDefaultPage();
}

// --- keys ---------------------------------------------------------------------------------------

// --- building -----------------------------------------------------------------------------------

namespace {

// Creates one item with all the parts its kind may need and leaves the choice between them to
// Init. The position is the item's centre, measured from the page's top left corner, which is why
// the pivot is moved to the centre. A null entry gives an ordinary Coin level.
ItemSelectLevelController& BuildItem(engine::Transform& page, int level, const LevelProgress* entry,
                                     glm::vec2 position) {
    const std::string name = "LevelItem" + std::to_string(level);
    engine::RectTransform& rect =
        engine::UiFactory::CreateRect(page, name, ui::kTopLeft, position, kItemSize);
    rect.pivot = kCentre;
    engine::GameObject& o = rect.gameObject();
    auto& item = o.AddComponent<ItemSelectLevelController>();
    item.level = level;
    item.levelType = entry ? entry->levelType : LevelType::Coin;

    engine::Image& frame = engine::UiFactory::CreateImage(rect.transform(), name + "Frame", kCentre,
                                                          {}, kItemSize, engine::Color::White());
    frame.sprite = item.frameGraySprite;
    item.frameAvatarImage = &frame;
    auto& button = o.AddComponent<engine::Button>();
    button.targetGraphic = &frame;
    button.disabledColor = engine::Color::White();  // the grey frame tells it
    item.button = &button;
    ui::ClickSound(button);
    // The button keeps only a reference to the item and tests it on each click.
    button.onClick.AddListener([ref = engine::Ref<ItemSelectLevelController>(&item)] {
        if (ref) ref->Click();
    });

    // The tile: the level's number on a dark plate (ordinary, rescue and bonus levels).
    engine::Image& tile = ui::Box(frame.transform(), "Tile", kCentre, {0.0f, -2.0f},
                                  kItemSize - glm::vec2{34.0f, 34.0f}, kTheme.chip, 18.0f);
    item.bGParent = &tile.gameObject();
    if (item.levelType == LevelType::Rescue) {
        engine::Image& cage =
            engine::UiFactory::CreateImage(tile.transform(), "RescueBadge", ui::kTopRight,
                                           {14.0f, 14.0f}, {46.0f, 46.0f}, engine::Color::White());
        cage.sprite = "Progress/Rescue";
        cage.raycastTarget = false;
    }
    // The boss picture, in the frame's place (boss levels).
    engine::RectTransform& bossRect = engine::UiFactory::CreateRect(
        frame.transform(), "BossAvatar", kCentre, {0.0f, 8.0f}, {118.0f, 118.0f});
    engine::Image& boss = bossRect.gameObject().AddComponent<engine::Image>();
    boss.sprite = entry ? entry->iconLevel : "";
    boss.raycastTarget = false;
    item.bossAvatarParent = &bossRect.gameObject();
    item.bossAvatarImage = &boss;
    // Hidden from the start because Init leaves the rescue kind untouched: such an item depends on
    // the tile being shown and this picture hidden here. For the other kinds Init sets both.
    bossRect.gameObject().SetActive(false);

    // A boss item names its level on a plate under the picture, a tile in the tile's middle.
    engine::Text* number = nullptr;
    // The boss number hangs from the frame because Init hides the tile of a boss item, and a
    // number inside the tile would vanish with it.
    if (item.levelType == LevelType::Boss) {
        engine::Image& plate = ui::Box(frame.transform(), "LevelPlate", ui::kBottom, {0.0f, 8.0f},
                                       {92.0f, 38.0f}, kTheme.chip, 19.0f);
        number = &ui::Label(plate.transform(), "LevelText", kCentre, {}, {90.0f, 36.0f}, "",
                            kTheme.smallSize + 4.0f, kTheme.gold);
    } else {
        number = &ui::Label(tile.transform(), "LevelText", kCentre, {0.0f, 2.0f}, {120.0f, 80.0f},
                            "", kTheme.titleSize);
    }
    item.levelText = number;
    engine::Image& lock = engine::UiFactory::CreateImage(
        frame.transform(), "Lock", kCentre, {0.0f, 0.0f}, {64.0f, 64.0f}, engine::Color::White());
    lock.sprite = "Progress/Lock";
    lock.raycastTarget = false;
    lock.gameObject().SetActive(false);
    // The lock is a child of the frame, not of the tile, so it is switched separately from the
    // tile.
    item.iconLock = &lock.gameObject();
    return item;
}

}  // namespace

// Adds the page to the UI, then builds the card, the page view with its items, the arrows and the
// count, storing in the panel the references its methods use. With null data the items are all
// built as ordinary levels.
void BuildSelectLevelPage(engine::Transform& root, UIManager& ui, UIPanel& homePanel,
                          BackKeyController& back, const LevelProgressData* data) {
    engine::GameObject& object =
        AddPopupPage(root, ui, homePanel, "SelectLevelPanel", MainMenuManager::kSelectLevelPage);
    KeepClearOfBanner(object);
    auto& panel = object.AddComponent<SelectLevelPanel>();
    engine::Ref<SelectLevelPanel> panelRef(&panel);
    ui::Panel card = ui::MakePanel(object.transform(), "SelectLevelPopup", {1500.0f, 850.0f},
                                   ui::Tr("Levels"), "SelectLevelCloseButton", [panelRef] {
                                       if (panelRef) panelRef->CloseButtonClick();
                                   });
    panel.closeButton = card.close;
    back.pageButtons.push_back({std::string(MainMenuManager::kSelectLevelPage), card.close});
    engine::Transform& c = card.card.transform();

    // The pages of items.
    engine::RectTransform& viewRect =
        engine::UiFactory::CreateRect(c, "LevelPages", kCentre, {0.0f, -32.0f}, kViewSize);
    engine::Image& viewBack = viewRect.gameObject().AddComponent<engine::Image>();
    viewBack.color = engine::Color::Bytes(0, 0, 0, 0);  // takes the drags between the items
    auto& view = viewRect.gameObject().AddComponent<engine::PageView>();
    engine::RectTransform& content = engine::UiFactory::CreateRect(
        viewRect.transform(), "LevelPagesContent", ui::kLeft, {}, kViewSize);
    view.content = &content;
    panel.pageView = &view;

    const int levels = MainMenuManager::kLastLevel;
    // Rounds up so that a partly filled last page still counts: 100 levels give (100 + 19) / 20 =
    // 5 pages, 101 would give 6.
    const int pages = (levels + SelectLevelPanel::kPerPage - 1) / SelectLevelPanel::kPerPage;
    for (int p = 0; p < pages; p++) {
        engine::RectTransform& page = engine::UiFactory::CreateRect(
            content.transform(), "LevelPage" + std::to_string(p), ui::kLeft, {}, kViewSize);
        for (int k = 0; k < SelectLevelPanel::kPerPage; k++) {
            // Levels start at 1 and run on across pages: p = 1, k = 7 is level 28. Its column is 7
            // % 5 = 2 and its row 7 / 5 = 1, so its centre lies at 232 x 2.5 = 580 and -146 x 1.5
            // = -219; y is negative because rows go down from the page's top.
            const int level = p * SelectLevelPanel::kPerPage + k + 1;
            if (level > levels) break;
            const glm::vec2 at{
                kColumnStep * (static_cast<float>(k % SelectLevelPanel::kColumns) + 0.5f),
                -kRowStep * (static_cast<float>(k / SelectLevelPanel::kColumns) + 0.5f)};
            ItemSelectLevelController& item =
                BuildItem(page.transform(), level, data ? data->Level(level) : nullptr, at);
            // Items are added in level order, so level n is at index n - 1.
            panel.itemSelectLevel.emplace_back(&item);
        }
    }

    // The arrows, either side of the pages, and the count of levels reached.
    auto arrow = [&](const char* name, float x, const char* glyph, bool next) {
        engine::Button& b =
            ui::IconButton(c, name, kCentre, {x, -32.0f}, 96.0f, glyph, kTheme.slate);
        // The click outlives this function, so it copies the view's reference and the direction
        // instead of using the enclosing lambda's captures. It only turns the page; the arrows'
        // visibility follows from onPageChanged.
        b.onClick.AddListener([v = engine::Ref<engine::PageView>(&view), next] {
            if (!v) return;
            if (next)
                v->NextPage();
            else
                v->PreviousPage();
        });
        return &b;
    };
    // Half the view plus 70 gives 580 + 70 = 650. An arrow 96 wide then spans 602 to 698, clear of
    // the pages and inside the card's half width of 750.
    const float arrowX = kViewSize.x * 0.5f + 70.0f;
    panel.arrowPageLeftButton = arrow("ArrowPageLeftButton", -arrowX, "\u25C0", false);
    panel.arrowPageRightButton = arrow("ArrowPageRightButton", arrowX, "\u25B6", true);
    engine::Image& chip = ui::Box(c, "LevelProgressChip", ui::kBottom, {0.0f, 34.0f},
                                  {260.0f, 70.0f}, kTheme.chip, 35.0f);
    panel.levelProgressText = &ui::Label(chip.transform(), "LevelProgressText", kCentre, {},
                                         {240.0f, 64.0f}, "", kTheme.bodySize, kTheme.gold);
}

}  // namespace game
