/*
 * Runs the skin browser on the home page: two hero previews wear the skin at `index`, and the
 * buttons follow what the player may do with it. Browsing goes through Show, which sets `index`
 * and calls Recheck; Recheck asks OfferFor, which reads the profile, and redraws. Ad answers come
 * back later through AskHomeReward, so their callbacks keep the skin asked for and a Ref to the
 * panel. A try swaps the selected skin in the profile and remembers the old one until EndTry.
 */
#include "game/skins/HomeSkinUI.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSkeleton.h"
#include "game/core/API.h"
#include "game/core/AnalyticsService.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/home/BackKeyController.h"
#include "game/home/MainMenuManager.h"
#include "game/home/PopupPage.h"
#include "game/home/RandomAnimPlayer.h"
#include "game/home/UIManager.h"
#include "game/skins/MixSkinManager.h"
#include "game/skins/NewSkinUI.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

template <std::size_t N>
int PositionIn(const std::array<int, N>& list, int skin) {
    // The position itself matters to RescueAdLevel, which derives a level from it; -1 stands for a
    // skin outside the list.
    const auto it = std::find(list.begin(), list.end(), skin);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool IsCoinSkin(int skin) {
    return PositionIn(GameConfig::skinCoinDefaults, skin) >= 0;
}
bool IsPremiumSkin(int skin) {
    return PositionIn(GameConfig::skinPremiumDefaults, skin) >= 0;
}

float RandomCost() {
    if (API* api = API::InScene()) return api->gameRemote.RandomCost;
    return GameRemote{}.RandomCost;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void AskHomeReward(RewardID id, std::function<void(bool)> onAnswer) {
    // Without a home manager `onAnswer` is never called, not even with false. Callers must
    // therefore change nothing before the answer; TryClick and GetClick touch the profile only
    // inside their callbacks.
    if (MainMenuManager* home = MainMenuManager::InScene()) {
        home->AskReward(id, std::move(onAnswer));
        return;
    }
    engine::Log::Warningf("no home manager in this scene; no rewarded ad for {}", ToString(id));
}

std::vector<std::string> HomeSkinUI::WinPoses(std::string_view who) {
    std::vector<std::string> names;
    // WinPoses("boy") yields "boy_win_1" to "boy_win_11". The names must match the skeleton's
    // animations; PlayWinPoses returns to idle when a chosen one is lacking.
    for (int i = 1; i <= 11; i++)
        names.push_back(fmt::format("{}_win_{}", who, i));
    return names;
}

// --- the rules --------------------------------------------------------------------------------

int HomeSkinUI::RescueAdLevel(int skin) {
    const int p = PositionIn(GameConfig::skinRescueDefaults, skin);
    if (p < 0) return -1;
    // The third skin in the list (p = 2) gives reach 15 and answers 16. Skin 1 ignores its
    // position and answers 2. Reordering the list therefore moves the levels of the other skins.
    const int reach = skin == 1 ? 1 : 5 * p + 5;
    return reach + 1;
}

HomeSkinUI::Offer HomeSkinUI::OfferFor(int skin) {
    if (GameConfig::IsUnlockedSkin(skin))
        return skin == GameConfig::SelectedSkin() ? Offer::Worn : Offer::Select;
    // Ownership was settled above, so a skin already owned is never offered for an ad. The test
    // for -1 matters: without it a skin outside the rescue list would pass the level comparison
    // and show Get.
    const int from = RescueAdLevel(skin);
    if (from >= 0 && GameConfig::CurrentLevel() >= from) return Offer::Get;
    return Offer::BuyOrTry;
}

int HomeSkinUI::ShopTabFor(int skin) {
    return IsCoinSkin(skin) ? kCoinTab : kRescueTab;
}

void HomeSkinUI::StartTry(int skin) {
    const int worn = GameConfig::SelectedSkin();
    // If a try is still pending, the selected skin may be one the player does not own. Storing 0
    // then keeps EndTry from handing that skin back as the worn one.
    GameConfig::SetLastSelectedSkin(GameConfig::IsUnlockedSkin(worn) ? worn : 0);
    GameConfig::SetSelectedSkin(skin);
}

void HomeSkinUI::EndTry() {
    const int last = GameConfig::LastSelectedSkin();
    // Makes EndTry harmless to repeat: once the marker is back in place, a second call leaves the
    // selected skin alone.
    if (last == kNoTryPending) return;
    GameConfig::SetSelectedSkin(last);
    GameConfig::SetLastSelectedSkin(kNoTryPending);
}

// --- enabling ---------------------------------------------------------------------------------

void HomeSkinUI::OnEnable() {
    // Skin 0 is what StartTry and Show fall back to, so it has to be owned before either can rely
    // on it.
    GameConfig::UnlockSkin(0);
    RegisterListener(EventID::UpdateShopSkin, &HomeSkinUI::OnShopSkin);
    RegisterListener(EventID::UpdateCoin, &HomeSkinUI::OnCoin);
    // Must precede Show: a level played with a tried skin leaves that skin selected, and showing
    // it first would dress the heroes in it and offer the wrong buttons.
    EndTry();
    Show(GameConfig::SelectedSkin());
    CheckSkinShopNotif();
    posing_ = false;
    if (MainMenuManager::isWin) StartRoutine(WinPosesLater());
}

void HomeSkinUI::OnDisable() {
    RemoveListener(EventID::UpdateShopSkin, &HomeSkinUI::OnShopSkin);
    RemoveListener(EventID::UpdateCoin, &HomeSkinUI::OnCoin);
    // The poses stop with the panel: the showcase takes the heroes again next time.
    if (posing_ && showcase) showcase->SetEnabled(true);
    posing_ = false;
}

void HomeSkinUI::OnShopSkin(engine::Component*, const std::any&) {
    // The shop may have changed the selected skin, so the browser jumps back to the worn one,
    // wherever the player had browsed to.
    Show(GameConfig::SelectedSkin());
    CheckSkinShopNotif();
}

void HomeSkinUI::OnCoin(engine::Component*, const std::any&) {
    // Gold does not enter into OfferFor, so the buttons can stay as they are and only the shop
    // notice is worked out again.
    CheckSkinShopNotif();
}

// --- the buttons ------------------------------------------------------------------------------

void HomeSkinUI::Show(int skin) {
    // A profile value out of the catalogue shows skin 0 rather than an undressed pair.
    if (skin < 0 || skin >= kSkinCount) {
        engine::Log::Warningf("HomeSkinUI: skin {} is not in the catalogue; showing skin 0", skin);
        skin = 0;
    }
    index = skin;
    Recheck();
}

void HomeSkinUI::Recheck() {
    // The four states exclude one another, so Select, Get and the worn mark never overlap; Try and
    // Buy are the one pair shown together.
    const Offer offer = OfferFor(index);
    SetShown(SelectButton, offer == Offer::Select);
    SetShown(GetButton, offer == Offer::Get);
    SetShown(TryButton, offer == Offer::BuyOrTry);
    SetShown(BuyButton, offer == Offer::BuyOrTry);
    SetShown(wornMark, offer == Offer::Worn);
    if (indexText) indexText->text = fmt::format("{} / {}", index + 1, kSkinCount);
    if (playerFire) MixSkinManager::Dress(*playerFire, index, 0, "boy");
    if (playerIce) MixSkinManager::Dress(*playerIce, index, 0, "girl");
}

void HomeSkinUI::NextClick() {
    Show((index + 1) % kSkinCount);
}

void HomeSkinUI::PreviousClick() {
    // The count is added before the remainder, since -1 % n is -1 in C++. With 27 skins, index 0
    // goes to (0 + 26) % 27 = 26.
    Show((index + kSkinCount - 1) % kSkinCount);
}

void HomeSkinUI::SelectSkinClick() {
    if (!GameConfig::IsUnlockedSkin(index)) return;  // a stale tap on a skin not owned
    GameConfig::SetSelectedSkin(index);
    Recheck();
}

void HomeSkinUI::TryClick() {
    // Copied now, because the player may browse on before the video ends; the reward belongs to
    // the skin shown at the tap.
    const int skin = index;
    engine::Ref<HomeSkinUI> self(this);
    AskHomeReward(RewardID::TrySkinInHome, [self, skin](bool ok) {
        if (!ok) return;
        AnalyticsService::SkinTracking(SkinType::Try, skin);
        // The profile must hold the tried skin before PlayGame begins loading the level. When the
        // level does load, the try stays pending and OnEnable ends it the next time this panel is
        // enabled.
        StartTry(skin);
        MainMenuManager* home = MainMenuManager::InScene();
        if (home) home->PlayGame();
        // The level did not start (every level played): the try ends here, and the worn skin
        // is what the panel shows again.
        if (!SceneMgr::isLoading) {
            EndTry();
            if (self) self->Recheck();
        }
    });
}

void HomeSkinUI::GetClick() {
    const int skin = index;
    engine::Ref<HomeSkinUI> self(this);
    AskHomeReward(RewardID::GetSkinInHome, [self, skin](bool ok) {
        if (!ok) return;
        AnalyticsService::SkinTracking(SkinType::Get, skin);
        AnalyticsService::SkinTracking(SkinType::Use, skin);
        GameConfig::UnlockSkin(skin);
        GameConfig::SetSelectedSkin(skin);
        // Show rather than Recheck, because `index` may have moved on while the video played; this
        // brings the won skin back into view.
        if (self) self->Show(skin);
    });
}

void HomeSkinUI::BuyClick() {
    UIManager* ui = UIManager::InScene();
    if (IsPremiumSkin(index)) {
        // Premium skins are not sold, so they lead to an explanation. A scene that has not
        // registered the info page switches on the `subInfor` object directly.
        if (ui && ui->FindPage(kPremiumInfoPage))
            ui->ShowPage(kPremiumInfoPage);
        else
            SetShown(subInfor, true);
        return;
    }
    // Chosen before the page opens, so the tab is already in place when ShowPage runs.
    // CheckSkinShopNotif writes the same field.
    skinShopTabIndex = ShopTabFor(index);
    if (ui) ui->ShowPage(kSkinPage);
}

// --- notification, hands, shop buttons ---------------------------------------------------------

void HomeSkinUI::CheckSkinShopNotif() {
    const bool coinLeft =
        std::any_of(GameConfig::skinCoinDefaults.begin(), GameConfig::skinCoinDefaults.end(),
                    [](int skin) { return !GameConfig::IsUnlockedSkin(skin); });
    // Both halves are needed: a player who owns all the coin skins gets no notice however much
    // gold there is, since the draw has nothing left to give.
    const bool due = coinLeft && GameConfig::Gold() >= RandomCost();
    SetShown(skinShopNotif, due);
    skinShopTabIndex = due ? kCoinTab : kNoTab;
}

void HomeSkinUI::PlayAnimTutorial(int n) {
    engine::UiClipPlayer* hand = n == 1   ? animatorSpin.get()
                                 : n == 2 ? animatorGifts.get()
                                 : n == 3 ? animatorArena.get()
                                          : nullptr;
    if (!hand) {
        // A known hand that this scene does not bind is logged, while a number outside 1 to 3 is
        // ignored silently.
        if (n >= 1 && n <= 3)
            engine::Log::Infof("HomeSkinUI: tutorial hand {} is not in this scene", n);
        return;
    }
    hand->gameObject().SetActive(true);
    hand->Play(MainMenuManager::kHandClip);
}

void HomeSkinUI::SetInteractShopButton(bool set) {
    for (engine::Button* b : {goldShopButton.get(), heartShopButton.get()})
        if (b) b->interactable = set;
}

// --- the win poses ----------------------------------------------------------------------------

engine::Routine HomeSkinUI::WinPosesLater() {
    co_await engine::Wait::Seconds(kWinPoseDelay);
    PlayWinPoses();
}

void HomeSkinUI::PlayWinPoses() {
    // Both name lists must be filled, because `pick` indexes into them without a check of its own.
    if (!playerFire || !playerIce || boyAnim.empty() || girlAnim.empty()) return;
    if (!playerFire->valid() || !playerIce->valid()) return;
    // The showcase also animates these two heroes, so it is switched off before the poses are set.
    // BackToIdle or OnDisable switches it on again.
    if (showcase) showcase->SetEnabled(false);
    // Must be set before the check at the end of this method: BackToIdle returns at once while
    // this is false, which would leave the showcase off.
    posing_ = true;
    engine::Ref<HomeSkinUI> self(this);
    // Both poses share this callback, so the shorter one ends the pair and neither hero idles
    // beside a posing partner. The Ref covers a panel that is destroyed before the animation
    // completes.
    auto ended = [self](engine::TrackEntry&) {
        if (self) self->BackToIdle();
    };
    const auto pick = [](const std::vector<std::string>& names) -> const std::string& {
        return names[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(names.size())))];
    };
    for (auto& [ske, names] :
         {std::pair{playerFire.get(), &boyAnim}, std::pair{playerIce.get(), &girlAnim}}) {
        if (auto entry = ske->SetAnimation(0, pick(*names), false)) entry->onComplete = ended;
    }
    // A pose the skeleton lacks (warned about) leaves nothing to wait for.
    auto* boy = playerFire->state()->GetCurrent(0).get();
    auto* girl = playerIce->state()->GetCurrent(0).get();
    // A pose that took hold is a track that does not loop. If either hero has no track or is still
    // looping, both go back to idle now, even when the other one's pose did start.
    if (!boy || boy->loop || !girl || girl->loop) BackToIdle();
}

void HomeSkinUI::BackToIdle() {
    if (!posing_) return;  // the other pose ended first
    posing_ = false;
    // Validity is tested again because the callback arrives later than the checks in PlayWinPoses.
    if (playerFire && playerFire->valid()) playerFire->SetAnimation(0, "boy_idle", true);
    if (playerIce && playerIce->valid()) playerIce->SetAnimation(0, "girl_idle", true);
    if (showcase) showcase->SetEnabled(true);
}

// --- the screens ------------------------------------------------------------------------------

namespace {

// The panel's place on the home page, from the bottom of the home area (canvas units): the
// temple floor's top is kFloorTop above it, the heroes stand kHeroX either side
// of the middle, in front of the doors, as tall as the room under "Tap to play" allows.
constexpr float kFloorTop = 90.0f;
// The ice girl stands at the left (ice) door, the fire boy at the right (fire) one, turned to
// face her.
constexpr float kHeroX = 170.0f;
constexpr glm::vec2 kHeroSize{260.0f, 340.0f};
constexpr float kRowY = 8.0f, kRowHeight = 80.0f;  // the buttons, on the floor
constexpr float kArrowX = 420.0f;

// The premium info page: a popup saying how premium skins are won, closed by its button or the
// back key.
engine::GameObject& BuildPremiumInfo(engine::Transform& root, UIManager& ui, UIPanel& behind,
                                     BackKeyController& back) {
    using ui::kTheme;
    const std::string page(HomeSkinUI::kPremiumInfoPage);
    engine::GameObject& object = AddPopupPage(root, ui, behind, "PremiumInfoPanel", page);
    // The close button's handler holds a Ref, so a click after the manager is gone does nothing.
    engine::Ref<UIManager> nav(&ui);
    ui::Panel panel = ui::MakePanel(object.transform(), "PremiumInfoPopup", {860.0f, 460.0f},
                                    ui::Tr("Premium skin"), "PremiumInfoCloseButton", [nav] {
                                        if (nav) nav->ShowDefaultPage();
                                    });
    ui::Label(panel.card.transform(), "PremiumInfoText", ui::kCentre, {0.0f, -50.0f},
              {760.0f, 220.0f},
              ui::Tr("Premium skins are won in the daily rewards, the lucky "
                     "spin, the lottery, the word rewards and the item cards."),
              kTheme.bodySize, kTheme.ink, false);
    back.pageButtons.push_back({page, panel.close});
    return object;
}

}  // namespace

// Builds the skin browser onto an existing home page and returns its panel. The order matters in
// places: the heroes come before the showcase that shares them, and the Buy button before the
// notice dot that may be attached to it. The premium info page and the new skin page are added at
// the end.
HomeSkinUI& AddHomeSkinScreens(engine::Transform& root, engine::Transform& home, UIManager& ui,
                               UIPanel& homePanel, BackKeyController& back,
                               engine::UiClipPlayer* arenaHand) {
    using ui::kBottom;
    using ui::kTheme;
    auto& panel = home.gameObject().AddComponent<HomeSkinUI>();
    engine::Ref<HomeSkinUI> self(&panel);
    // Turns a member function into a click handler that looks the panel up through its Ref on each
    // click, so a button outliving the panel does nothing.
    auto on = [self](void (HomeSkinUI::*action)()) {
        return [self, action] {
            if (HomeSkinUI* p = self.get()) (p->*action)();
        };
    };

    panel.playerIce =
        &ui::HeroPreview(home, "HomeHeroGirl", kBottom, {-kHeroX, kFloorTop}, kHeroSize, false);
    panel.playerFire =
        &ui::HeroPreview(home, "HomeHeroBoy", kBottom, {kHeroX, kFloorTop}, kHeroSize, true);
    if (auto* look = panel.playerFire->gameObject().GetComponent<engine::UiSkeleton>())
        look->flipX = true;
    auto& showcase = home.gameObject().AddComponent<RandomAnimPlayer>();
    showcase.playerFire = panel.playerFire;
    showcase.playerIce = panel.playerIce;
    panel.showcase = &showcase;

    // The skin counter between the heroes, and the browse row on the floor.
    engine::Image& counter = ui::Box(home, "SkinCounter", kBottom, {0.0f, kFloorTop + 110.0f},
                                     {130.0f, 52.0f}, kTheme.chip, 26.0f);
    // "1 / 27" is just the starting text; Recheck overwrites it from `index` and kSkinCount.
    panel.indexText = &ui::Label(counter.transform(), "SkinCounterText", ui::kCentre, {},
                                 {124.0f, 48.0f}, "1 / 27", kTheme.smallSize);
    auto arrow = [&](const char* name, float x, const char* glyph, void (HomeSkinUI::*action)()) {
        engine::Button& b =
            ui::IconButton(home, name, kBottom, {x, kRowY}, kRowHeight, glyph, kTheme.steel);
        b.onClick.AddListener(on(action));
    };
    arrow("SkinPreviousButton", -kArrowX, "\u25C0", &HomeSkinUI::PreviousClick);
    arrow("SkinNextButton", kArrowX, "\u25B6", &HomeSkinUI::NextClick);
    auto button = [&](const char* name, float x, float width, const char* text, ui::Color color,
                      void (HomeSkinUI::*action)(), bool ad) -> engine::GameObject* {
        engine::Button& b = ui::MakeButton(home, name, kBottom, {x, kRowY}, {width, kRowHeight},
                                           ui::Tr(text), color, kTheme.bodySize);
        if (ad) ui::AdMark(b);
        b.onClick.AddListener(on(action));
        return &b.gameObject();
    };
    // Select and Get share the middle because Recheck shows one at most; Try and Buy appear
    // together and so stand 140 to either side.
    panel.SelectButton = button("SkinSelectButton", 0.0f, 300.0f, "Select", kTheme.green,
                                &HomeSkinUI::SelectSkinClick, false);
    panel.GetButton =
        button("SkinGetButton", 0.0f, 300.0f, "Get", kTheme.green, &HomeSkinUI::GetClick, true);
    panel.TryButton =
        button("SkinTryButton", -140.0f, 250.0f, "Try", kTheme.blue, &HomeSkinUI::TryClick, true);
    panel.BuyButton =
        button("SkinBuyButton", 140.0f, 250.0f, "Buy", kTheme.amber, &HomeSkinUI::BuyClick, false);
    engine::Image& worn = ui::Box(home, "SkinWornMark", kBottom, {0.0f, kRowY + 6.0f},
                                  {300.0f, kRowHeight - 12.0f}, kTheme.chip, 34.0f);
    ui::Label(worn.transform(), "SkinWornText", ui::kCentre, {}, {280.0f, 60.0f},
              "\u2714 " + ui::Tr("Selected"), kTheme.bodySize, kTheme.green);
    panel.wornMark = &worn.gameObject();
    // The dot of the skin shop: a random coin skin can be paid for. It sits on the home's skin
    // shop button (on Buy in a home without one).
    engine::Transform* shopButton = home.Find("SkinShopButton");
    // The shop button must already be under `home` when this runs, otherwise the dot goes to Buy.
    // As Buy's child it is hidden whenever Recheck hides that button, even if CheckSkinShopNotif
    // has switched it on.
    engine::Image& dot =
        ui::Box(shopButton ? *shopButton : panel.BuyButton->transform(), "SkinShopNotif",
                ui::kTopRight, {14.0f, 14.0f}, {34.0f, 34.0f}, kTheme.red, 17.0f);
    panel.skinShopNotif = &dot.gameObject();

    panel.subInfor = &BuildPremiumInfo(root, ui, homePanel, back);
    panel.animatorArena = arenaHand;
    BuildNewSkinPage(root, ui, homePanel, back);
    return panel;
}

}  // namespace game
