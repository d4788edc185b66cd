/*
 * Builds the skin shop page and hands its parts to SkinShopMgr, which runs it from then on.
 * BuildSkinShopPage adds the page and its manager first, since the helpers and callbacks need the
 * manager, then the preview, the buttons, the three tabs with their tile lists, the info panel and
 * the coin request popup. TileList makes one SkinShopItem per skin and records it in the shop. The
 * callbacks hold engine::Ref handles and test them before use, because they run long after the
 * builder has returned.
 */
#include "game/skins/SkinShopPage.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/CheckPanelBannerAds.h"
#include "game/core/GameConfig.h"
#include "game/home/BackKeyController.h"
#include "game/home/PopupPage.h"
#include "game/home/RandomAnimPlayer.h"
#include "game/home/UIManager.h"
#include "game/rewards/CoinRequestUI.h"
#include "game/skins/SkinShopItem.h"
#include "game/skins/SkinShopMgr.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

using engine::Color;
using engine::Transform;
using ui::kCentre;
using ui::kTheme;
using ui::Label;
using ui::Tr;

// The card and its two columns (card units, x from the card's middle, y down from its top).
constexpr glm::vec2 kCard{1840.0f, 1000.0f};
// Taken from their middles, the preview spans -880 to -240 and the list -220 to 880. That leaves
// 20 between the columns and 40 to each side of the card, whose half width is 920.
constexpr float kPreviewX = -560.0f, kPreviewWidth = 640.0f;
constexpr float kListX = 330.0f, kListWidth = 1100.0f;
constexpr float kTabsY = -200.0f, kListTop = -266.0f, kListHeight = 700.0f;
// Tiles: four a row.
constexpr glm::vec2 kTile{250.0f, 320.0f};
// Four tiles of 250 and five gaps of 20 make 1100, exactly kListWidth, so a change to one of these
// numbers needs a change to the others.
constexpr float kTileGap = 20.0f;
constexpr int kTilesPerRow = 4;

const Color kStage = Color::Bytes(22, 32, 60);
const Color kTileFace = Color::Bytes(36, 52, 92);
const Color kLockShade = Color::Bytes(10, 12, 26, 120);

// What sets one tab apart: name goes into the object names, while title is the text key the player
// sees translated, so the two may differ, as "Coin" and "Coins" do.
struct TabSpec {
    const char* name;
    const char* title;
    SkinShopType type;
    std::vector<int> skins;
};

// The rescue list names skin 1 twice: its tile comes once.
std::vector<int> Unique(std::vector<int> skins) {
    // The first of each repeated number is kept and the order stays, as it decides the tiles'
    // places: 1, 4, 1, 6 gives 1, 4, 6.
    std::vector<int> out;
    for (int s : skins)
        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    return out;
}

template <std::size_t N>
std::vector<int> List(const std::array<int, N>& a) {
    return Unique(std::vector<int>(a.begin(), a.end()));
}

// A padlock: a gold shackle over a gold body, at the tile's upper right.
void Padlock(Transform& parent) {
    engine::Image& shackle = ui::Box(parent, "LockShackle", ui::kTopRight, {-30.0f, -18.0f},
                                     {34.0f, 44.0f}, kTheme.gold, 17.0f);
    // The hole is a plate in the tile's face colour laid on the shackle, not a real opening, so it
    // has to follow kTileFace.
    ui::Box(shackle.transform(), "LockHole", kCentre, {0.0f, 2.0f}, {18.0f, 32.0f}, kTileFace,
            9.0f);
    // Made after the shackle so that it covers its lower end: the shackle reaches down to -62 and
    // the body starts at -46. Both are centred 47 from the right edge, 30 + 17 and 22 + 25.
    engine::Image& body = ui::Box(parent, "LockBody", ui::kTopRight, {-22.0f, -46.0f},
                                  {50.0f, 40.0f}, kTheme.gold, 8.0f);
    ui::Box(body.transform(), "LockKeyhole", kCentre, {0.0f, 0.0f}, {8.0f, 16.0f}, kTheme.goldDeep,
            4.0f);
}

SkinShopItem& Tile(Transform& content, SkinShopMgr& shop, SkinShopType type, int skin, int index) {
    // Tiles fill a row from the left, then go down. Index 5 is column 1, row 1, which puts it at x
    // = 20 + 270 = 290 and y = -20 - 340 = -360.
    const int column = index % kTilesPerRow, row = index / kTilesPerRow;
    const glm::vec2 at{kTileGap + column * (kTile.x + kTileGap),
                       -kTileGap - row * (kTile.y + kTileGap)};
    const std::string name = "SkinTile" + std::to_string(skin);
    engine::Button& button = engine::UiFactory::CreateButton(
        content, name, ui::kTopLeft, at, kTile, "", kTheme.panelRow, kTheme.buttonRadius);
    Transform& t = button.transform();
    // The face is 12 smaller than the button both ways, so a border 6 wide of the button's own
    // image stays visible. That image is the item's frameImage, and the border is where its colour
    // change shows. The radius is 6 less to keep the corners even.
    ui::Box(t, name + "Face", kCentre, {}, kTile - glm::vec2{12.0f}, kTileFace,
            kTheme.buttonRadius - 6.0f);
    // The pair in the tile's skin, under the lock's shade.
    ui::Heroes heroes = ui::HeroPair(t, name + "Heroes", ui::kBottom, {0.0f, 34.0f},
                                     {kTile.x - 24.0f, kTile.y - 60.0f}, skin);
    auto& item = button.gameObject().AddComponent<SkinShopItem>();
    item.playerFire = &heroes.boy;
    item.playerIce = &heroes.girl;
    item.shop = &shop;
    item.skinIndex = skin;
    item.skinShopType = type;
    item.frameImage = button.gameObject().GetComponent<engine::Image>();
    item.lockSprite = {"", kTheme.panelRow};
    item.clickSprite = {"", kTheme.gold};
    item.selectedSprite = {"", kTheme.green};
    engine::Image& lock =
        ui::Box(t, "Lock", kCentre, {}, kTile - glm::vec2{12.0f}, kLockShade, kTheme.buttonRadius);
    // The padlock is a child of the shade, so switching lockObject shows or hides both.
    Padlock(lock.transform());
    item.lockObject = &lock.gameObject();
    // Added after the lock so that it lies on top: a skin on trial is worn but not owned, and its
    // tile shows both marks.
    engine::Image& check =
        ui::Box(t, "Check", ui::kTopLeft, {14.0f, -14.0f}, {56.0f, 56.0f}, kTheme.green, 28.0f);
    Label(check.transform(), "CheckMark", kCentre, {}, {56.0f, 56.0f}, "\u2713", 40.0f);
    item.checkObj = &check.gameObject();
    item.previewMark =
        &ui::Box(t, "PreviewMark", ui::kBottom, {0.0f, 18.0f}, {120.0f, 12.0f}, kTheme.gold, 6.0f)
             .gameObject();
    engine::Ref<SkinShopItem> ref(&item);
    // The tabs get ui::ClickSound, the tiles do not: Click plays the sound itself, once it knows
    // that no draw is running.
    button.onClick.AddListener([ref] {
        if (ref) ref->Click();
    });
    return item;
}

// A tab: a hit area with its two looks, the "on" look a gold plate, the "off" one a dim plate.
engine::Button& Tab(Transform& card, const TabSpec& spec, float x, engine::GameObject*& on,
                    engine::GameObject*& off) {
    const glm::vec2 size{340.0f, 96.0f};
    const std::string name = spec.name;
    // The tab hangs from its upper edge, so half its height is added: -200 + 48 = -152 puts its
    // middle on kTabsY. Its lower edge is then at -248, 18 above the list.
    engine::Button& tab = engine::UiFactory::CreateButton(
        card, name + "Tab", ui::kTop, {x, kTabsY + size.y * 0.5f}, size, "", Color::Clear(), 0.0f);
    ui::ClickSound(tab);
    engine::Image& onLook =
        ui::Box(tab.transform(), name + "TabOn", kCentre, {}, size, kTheme.gold, 48.0f);
    Label(onLook.transform(), name + "TabOnText", kCentre, {}, size, Tr(spec.title),
          kTheme.buttonSize, kTheme.inkOnGold);
    engine::Image& offLook =
        ui::Box(tab.transform(), name + "TabOff", kCentre, {}, size, kTheme.chip, 48.0f);
    Label(offLook.transform(), name + "TabOffText", kCentre, {}, size, Tr(spec.title),
          kTheme.buttonSize, kTheme.inkDim);
    on = &onLook.gameObject();
    off = &offLook.gameObject();
    return tab;
}

engine::ScrollView& TileList(Transform& card, SkinShopMgr& shop, const TabSpec& spec) {
    // Rounds up, so that a part-filled last row counts: 8 skins give 11 / 4 = 2 rows, 9 give 12 /
    // 4 = 3.
    const int rows = (static_cast<int>(spec.skins.size()) + kTilesPerRow - 1) / kTilesPerRow;
    // Two rows need 20 + 2 * 340 = 700, just the view's height, so up to eight tiles fit without
    // scrolling; three rows need 1040. The content is never made lower than the view, even for an
    // empty list.
    const float height = kTileGap + rows * (kTile.y + kTileGap);
    engine::ScrollView& scroll = engine::UiFactory::CreateScrollView(
        card, std::string(spec.name) + "Scroll", ui::kTop, {kListX, kListTop},
        {kListWidth, kListHeight}, {kListWidth, std::max(height, kListHeight)});
    scroll.horizontal = false;
    if (auto* bg = scroll.gameObject().GetComponent<engine::Image>()) {
        bg->color = kStage;
        bg->cornerRadius = kTheme.buttonRadius;
    }
    Transform& content = scroll.content->transform();
    for (std::size_t i = 0; i < spec.skins.size(); i++)
        shop.skinShopItems.push_back(
            &Tile(content, shop, spec.type, spec.skins[i], static_cast<int>(i)));
    return scroll;
}

engine::GameObject& PremiumInfoPanel(Transform& parent, SkinShopMgr& shop) {
    engine::RectTransform& rect =
        engine::UiFactory::CreateRect(parent, "ShopPremiumInfo", kCentre, {}, {1920.0f, 1080.0f});
    rect.Stretch();
    engine::Ref<SkinShopMgr> ref(&shop);
    ui::Panel panel = ui::MakePanel(rect.transform(), "ShopPremiumInfoPopup", {900.0f, 640.0f},
                                    Tr("Premium skins"), "ShopPremiumInfoCloseButton", [ref] {
                                        if (ref) ref->ClosePremiumInfo();
                                    });
    Transform& card = panel.card.transform();
    Label(card, "ShopPremiumInfoText", ui::kTop, {0.0f, -150.0f}, {800.0f, 60.0f},
          Tr("Premium skins are won, never bought:"), kTheme.bodySize, kTheme.inkDim, false);
    const std::array<const char*, 5> ways = {"Daily calendar", "Spin wheel", "Lottery",
                                             "Word completion", "Item cards"};
    for (std::size_t i = 0; i < ways.size(); i++) {
        // Rows 58 high at a step of 70 leave gaps of 12. The fifth starts at -510 and ends at
        // -568, inside the card's 640.
        const float y = -230.0f - 70.0f * static_cast<float>(i);
        engine::Image& row = ui::Box(card, "PremiumWay" + std::to_string(i), ui::kTop, {0.0f, y},
                                     {640.0f, 58.0f}, kTheme.panelRow, 29.0f);
        Label(row.transform(), "PremiumWayStar", ui::kLeft, {36.0f, 0.0f}, {50.0f, 50.0f}, "\u2605",
              kTheme.bodySize, kTheme.gold);
        Label(row.transform(), "PremiumWayText", kCentre, {20.0f, 0.0f}, {520.0f, 54.0f},
              Tr(ways[i]), kTheme.bodySize);
    }
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

}  // namespace

SkinShopMgr& BuildSkinShopPage(Transform& root, UIManager& ui, UIPanel& homePanel,
                               BackKeyController& back, engine::Button* homeCoinButton,
                               engine::Button* homeHeartButton) {
    engine::GameObject& object =
        AddPopupPage(root, ui, homePanel, "SkinShopPanel", SkinShopMgr::kPage);
    object.AddComponent<CheckPanelBannerAds>();  // no banner over the shop
    SkinShopMgr& shop = object.AddComponent<SkinShopMgr>();
    engine::Ref<SkinShopMgr> ref(&shop);
    // Turns a member function into a button listener: act(&SkinShopMgr::TryClick) gives a call
    // without arguments that runs TryClick if the shop is still there. The inner lambda copies
    // both the handle and the function pointer, as the parameter is gone once act returns.
    auto act = [ref](void (SkinShopMgr::*action)()) {
        return [ref, action] {
            if (ref) (ref.get()->*action)();
        };
    };
    // The close cross (and the back key) first closes the premium info panel when it is up.
    ui::Panel panel = ui::MakePanel(object.transform(), "SkinShopPopup", kCard, Tr("Skins"),
                                    "SkinShopCloseButton", [ref] {
                                        if (!ref) return;
                                        if (ref->premiumInfo && ref->premiumInfo->activeSelf())
                                            ref->ClosePremiumInfo();
                                        else
                                            ref->Close();
                                    });
    Transform& card = panel.card.transform();
    shop.closeSkinShopPopupButton = panel.close;
    back.pageButtons.push_back({std::string(SkinShopMgr::kPage), panel.close});
    shop.coinText =
        &ui::CounterChip(card, "SkinShopCoinPill", ui::kTopLeft, {40.0f, -28.0f}, {260.0f, 84.0f},
                         ui::Icon::Coin, "SkinShopCoinIcon", "SkinShopCoinText")
             .number;

    // --- the preview and its buttons --------------------------------------------------------
    engine::Image& stage = ui::Box(card, "SkinPreviewStage", ui::kTop, {kPreviewX, -130.0f},
                                   {kPreviewWidth, 570.0f}, kStage, kTheme.panelRadius);
    ui::Heroes heroes =
        ui::HeroPair(stage.transform(), "SkinPreviewHeroes", ui::kBottom, {0.0f, 24.0f},
                     {kPreviewWidth - 40.0f, 520.0f}, GameConfig::SelectedSkin());
    shop.playerFire = &heroes.boy;
    shop.playerIce = &heroes.girl;
    auto& showcase = heroes.rect.gameObject().AddComponent<RandomAnimPlayer>();
    showcase.playerFire = &heroes.boy;
    showcase.playerIce = &heroes.girl;
    shop.randomAnimPlayer = &showcase;
    shop.skinInfoText = &Label(card, "SkinInfoText", ui::kTop, {kPreviewX, -712.0f},
                               {kPreviewWidth, 56.0f}, "", kTheme.bodySize, kTheme.inkDim, false);
    const glm::vec2 buttonSize{300.0f, 130.0f};
    // Buttons 300 wide with middles 320 apart leave a gap of 20. Select, Try and Get share the
    // left slot, and the premium info and random buttons the right one; this works because
    // ButtonsFor shows at most one button of each group.
    const glm::vec2 leftSlot{kPreviewX - 160.0f, -785.0f}, rightSlot{kPreviewX + 160.0f, -785.0f};
    auto button = [&](const char* name, glm::vec2 at, const char* label, Color color) {
        return &ui::MakeButton(card, name, ui::kTop, at, buttonSize, label ? Tr(label) : "", color);
    };
    // CheckSkin repaints the select button with one of these two looks, so the colour given to the
    // button just below lasts only until the first check.
    shop.selectSprite = {"", kTheme.green};
    shop.selectedSprite = {"", kTheme.steel};
    shop.selectButton = button("SkinSelectButton", leftSlot, "Select", kTheme.green);
    shop.selectButton->onClick.AddListener(act(&SkinShopMgr::SelectSkinClick));
    shop.tryButton = button("SkinTryButton", leftSlot, "Try", kTheme.blue);
    ui::AdMark(*shop.tryButton);
    shop.tryButton->onClick.AddListener(act(&SkinShopMgr::TryClick));
    shop.getAdsButton = button("SkinGetButton", leftSlot, "Get", kTheme.green);
    ui::AdMark(*shop.getAdsButton);
    shop.getAdsButton->onClick.AddListener(act(&SkinShopMgr::GetAdsClick));
    shop.getPremiumButton = button("SkinPremiumInfoButton", rightSlot, "How to win", kTheme.steel);
    shop.getPremiumButton->onClick.AddListener(act(&SkinShopMgr::OpenPremiumInfo));
    shop.buyRandomButton = button("SkinRandomButton", rightSlot, nullptr, kTheme.amber);
    Transform& random = shop.buyRandomButton->transform();
    Label(random, "SkinRandomTitle", kCentre, {0.0f, 28.0f}, {280.0f, 50.0f}, Tr("Random"), 38.0f);
    ui::IconRect(random, "SkinRandomCoin", ui::Icon::Coin, kCentre, {-78.0f, -26.0f}, 44.0f);
    // The "0" is a placeholder: SelectTab writes the real cost when the coin tab is chosen.
    shop.skinCostText = &Label(random, "SkinCostText", kCentre, {28.0f, -26.0f}, {160.0f, 50.0f},
                               "0", 36.0f, kTheme.gold);
    shop.buyRandomButton->onClick.AddListener(act(&SkinShopMgr::StartRandom));

    // --- the tabs and their tiles -------------------------------------------------------------
    const std::array<TabSpec, 3> tabs = {
        TabSpec{"Premium", "Premium", SkinShopType::Premium, List(GameConfig::skinPremiumDefaults)},
        TabSpec{"Rescue", "Rescue", SkinShopType::Rescue, List(GameConfig::skinRescueDefaults)},
        TabSpec{"Coin", "Coins", SkinShopType::Coin, List(GameConfig::skinCoinDefaults)},
    };
    // The index is the tab number given to SelectTab, so tabs has to stay in the order premium,
    // rescue, coin, and the assignments after the loop have to follow it.
    std::array<engine::GameObject*, 3> on{}, off{}, lists{};
    for (int i = 0; i < 3; i++) {
        // The middles fall at -30, 330 and 690. Tabs 340 wide then stand 20 apart, centred over
        // the list.
        engine::Button& tab = Tab(card, tabs[static_cast<std::size_t>(i)],
                                  kListX + 360.0f * static_cast<float>(i - 1), on[i], off[i]);
        tab.onClick.AddListener([ref, i] {
            if (ref) ref->SelectTab(i);
        });
        lists[i] = &TileList(card, shop, tabs[static_cast<std::size_t>(i)]).gameObject();
    }
    shop.premiumScroll = lists[0];
    shop.rescueScroll = lists[1];
    shop.coinScroll = lists[2];
    shop.premiumTabOn = on[0];
    shop.premiumTabOff = off[0];
    shop.rescueTabOn = on[1];
    shop.rescueTabOff = off[1];
    shop.coinTabOn = on[2];
    shop.coinTabOff = off[2];

    // Its parent is the page, not the card, and it is made after the popup, so it can cover the
    // whole shop.
    shop.premiumInfo = &PremiumInfoPanel(object.transform(), shop);
    shop.homeCoinButton = homeCoinButton;
    shop.homeHeartButton = homeHeartButton;

    // --- the coin request popup ------------------------------------------------------------
    std::vector<UIPanel*> behind = {&homePanel, object.GetComponent<UIPanel>()};
    CoinRequestUI& request = BuildCoinRequestPage(root, ui, behind, back);
    shop.coinRequest = &request.gameObject();
    engine::Ref<UIManager> nav(&ui);
    // StartRandom prefers this function to switching coinRequest on directly, so the popup opens
    // as a page through the UIManager. coinRequest is set all the same, as the way out when no
    // function is bound.
    shop.openCoinRequest = [nav] {
        if (nav) nav->ShowPage(CoinRequestUI::kPage);
    };
    return shop;
}

}  // namespace game
