/*
 * Turns the previewed skin and its tab into button states, and changes the profile through
 * selecting, rewarded videos and a paid random draw. skinIndex and skinShopType are the shared
 * state: CheckSkin sets both, CurrentButtons works the buttons out from them and GameConfig, and
 * the click handlers ask it again before they act. A draw runs from StartRandom through
 * DrawFlashes to FinishDraw, and randoming holds off tabs, closing, selecting and videos until it
 * ends.
 */
#include "game/skins/SkinShopMgr.h"

#include "game/skins/HomeSkinUI.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Translator.h"
#include "engine/scene/World.h"
#include "game/audio/AudioManager.h"
#include "game/core/API.h"
#include "game/core/AnalyticsService.h"
#include "game/core/GameConfig.h"
#include "game/core/GameRemote.h"
#include "game/home/MainMenuManager.h"
#include "game/home/RandomAnimPlayer.h"
#include "game/home/UIManager.h"
#include "game/skins/MixSkinManager.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

int RandomCost() {
    static const GameRemote defaults;
    const API* api = API::InScene();
    return static_cast<int>((api ? api->gameRemote : defaults).RandomCost);
}

void Shot(std::string_view sound) {
    if (AudioManager* audio = AudioManager::InScene()) audio->Shot(sound);
}

void SetLabel(engine::Button* button, std::string_view key) {
    if (!button) return;
    if (engine::Text* text = ui::ButtonText(*button)) text->text = ui::Tr(key);
}

}  // namespace

ShopButtons SkinShopMgr::ButtonsFor(SkinShopType type, bool owned, bool worn, bool rescueReached,
                                    bool coinSkinLeft) {
    ShopButtons b;
    // Whatever the type, exactly one of select, tryAd and getAd ends up true, and premiumInfo and
    // random are never true together. The page puts the buttons of each group in one place, so a
    // new case must keep this.
    b.select = owned;
    switch (type) {
        case SkinShopType::Premium:
            b.tryAd = !owned;
            b.premiumInfo = true;
            break;
        case SkinShopType::Rescue:
            b.tryAd = !owned && !rescueReached;
            b.getAd = !owned && rescueReached;
            break;
        case SkinShopType::Coin:
            b.tryAd = !owned;
            b.random = coinSkinLeft;
            break;
    }
    b.selectedLabel = worn;
    // With no coin skin left, an owned coin skin that is not worn gives selectedLabel false and
    // selectedLook true: the button reads "Select" in the selected look and still takes the click.
    b.selectedLook = worn || (type == SkinShopType::Coin && !coinSkinLeft);
    return b;
}

std::string SkinShopMgr::InfoText(int skin, SkinShopType type, bool owned) {
    if (owned) return "";
    switch (type) {
        case SkinShopType::Premium:
            return ui::Tr("Won with rewards");
        case SkinShopType::Rescue:
            return engine::Translator::Format("Free them in level {0}",
                                              {std::to_string(RescueLevelOf(skin))});
        case SkinShopType::Coin:
            return ui::Tr("Comes out of the random draw");
    }
    return "";
}

ShopButtons SkinShopMgr::CurrentButtons() const {
    // A negative level counts as not reached; without that test a LevelUnlocked of 0 would pass
    // against -1. ButtonsFor uses the answer for rescue skins only.
    const int reach = RescueLevelOf(skinIndex);
    return ButtonsFor(skinShopType, GameConfig::IsUnlockedSkin(skinIndex),
                      GameConfig::SelectedSkin() == skinIndex,
                      reach >= 0 && GameConfig::LevelUnlocked() >= reach,
                      !CoinSkinsNotOwned().empty());
}

void SkinShopMgr::SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

// --- opening, tabs, checks --------------------------------------------------------------------

void SkinShopMgr::OnEnable() {
    RegisterListener(EventID::UpdateCoin, &SkinShopMgr::OnCoin);
    DrawCoins();
    if (premiumInfo) premiumInfo->SetActive(false);
    // SelectTab returns at once while this is set, so it must be down before the tab is chosen
    // below.
    randoming = false;
    Lock(false);
    // A celebration cut short by the page closing left the showcase off.
    showcaseRoutine_ = 0;
    if (randomAnimPlayer) randomAnimPlayer->SetEnabled(true);
    const int asked = HomeSkinUI::skinShopTabIndex;
    HomeSkinUI::skinShopTabIndex = HomeSkinUI::kNoTab;
    skinIndex = GameConfig::SelectedSkin();
    CheckSkin(skinIndex, SkinShopType::Premium);
    SelectTab(asked >= 0 && asked <= 2 ? asked : 0);
}

void SkinShopMgr::RequestTab(int tab) {
    HomeSkinUI::skinShopTabIndex = tab;
}

void SkinShopMgr::OnDisable() {
    RemoveListener(EventID::UpdateCoin, &SkinShopMgr::OnCoin);
    // A paid draw cut short still gives its result.
    if (randoming) FinishDraw(false);
}

void SkinShopMgr::SelectTab(int tab) {
    if (randoming || tab < 0 || tab > 2) return;
    // The range is checked before this cast, which takes 0, 1 and 2 as premium, rescue and coin,
    // the order of the three arrays below.
    const auto type = static_cast<SkinShopType>(tab);
    const std::array<engine::GameObject*, 3> lists = {premiumScroll.get(), rescueScroll.get(),
                                                      coinScroll.get()};
    const std::array<engine::GameObject*, 3> on = {premiumTabOn.get(), rescueTabOn.get(),
                                                   coinTabOn.get()};
    const std::array<engine::GameObject*, 3> off = {premiumTabOff.get(), rescueTabOff.get(),
                                                    coinTabOff.get()};
    for (int i = 0; i < 3; i++) {
        if (lists[i]) lists[i]->SetActive(i == tab);
        if (on[i]) on[i]->SetActive(i == tab);
        if (off[i]) off[i]->SetActive(i != tab);
    }
    if (type == SkinShopType::Coin && skinCostText)
        skinCostText->text = std::to_string(RandomCost());
    CheckSkin(FirstSkinOfTab(type, GameConfig::SelectedSkin()), type);
}

void SkinShopMgr::CheckSkin(int skin, SkinShopType type) {
    // CurrentButtons reads these two members, so they are set first. The event goes out last, so
    // that a redrawing tile finds the new preview.
    skinIndex = skin;
    skinShopType = type;
    const ShopButtons b = CurrentButtons();
    SetShown(buyRandomButton.get(), b.random);
    SetShown(tryButton.get(), b.tryAd);
    SetShown(selectButton.get(), b.select);
    SetShown(getAdsButton.get(), b.getAd);
    SetShown(getPremiumButton.get(), b.premiumInfo);
    if (selectButton) {
        SetLabel(selectButton.get(), b.selectedLabel ? "Selected" : "Select");
        const ImageLook& look = b.selectedLook ? selectedSprite : selectSprite;
        if (engine::Image* face = ui::ButtonFace(*selectButton)) look.ApplyTo(*face);
        // The button's rim under the face follows in its darker shade.
        const std::string rimName = selectButton->gameObject().name() + "Rim";
        // The rim is found by name, the button's own name plus "Rim"; with no such object it is
        // left alone. If rimDarken were 0.5, a colour channel of 0.8 would become 0.4, while the
        // alpha is multiplied by 1 and stays.
        if (engine::Transform* rim = selectButton->transform().Find(rimName))
            if (auto* image = rim->gameObject().GetComponent<engine::Image>()) {
                const float k = ui::kTheme.rimDarken;
                image->color = look.color * engine::Color{k, k, k, 1.0f};
            }
    }
    if (skinInfoText) skinInfoText->text = InfoText(skin, type, GameConfig::IsUnlockedSkin(skin));
    Dress(skin);
    PostEvent(EventID::UpdateShopSkin);
}

void SkinShopMgr::Dress(int skin) {
    if (playerFire) MixSkinManager::Dress(*playerFire, skin, 0, "boy");
    if (playerIce) MixSkinManager::Dress(*playerIce, skin, 0, "girl");
}

void SkinShopMgr::Close() {
    if (randoming) return;
    if (UIManager* nav = UIManager::InScene()) nav->ShowDefaultPage();
}

void SkinShopMgr::OpenPremiumInfo() {
    if (premiumInfo) premiumInfo->SetActive(true);
}

void SkinShopMgr::ClosePremiumInfo() {
    if (premiumInfo) premiumInfo->SetActive(false);
}

// --- wearing, ads -----------------------------------------------------------------------------

void SkinShopMgr::Wear(int skin) {
    GameConfig::SetSelectedSkin(skin);
    PostEvent(EventID::UpdateShopSkin);
}

void SkinShopMgr::SelectSkinClick() {
    if (randoming || !CurrentButtons().select) return;
    Celebrate();
    AnalyticsService::SkinTracking(SkinType::Use, skinIndex);
    Wear(skinIndex);
    CheckSkin(skinIndex, skinShopType);
}

// The answer of a video may come after the shop is gone: it checks that the shop still lives
// before it touches the screen, and pays into the profile either way.
void SkinShopMgr::GetAdsClick() {
    if (randoming || !CurrentButtons().getAd) return;
    MainMenuManager* home = MainMenuManager::InScene();
    if (!home) {
        engine::Log::Warning("SkinShopMgr: no home manager in this scene; no rewarded ad");
        return;
    }
    // Copied now because the preview may move on while the video plays; the reward belongs to the
    // skin that was shown at the click.
    const int skin = skinIndex;
    const SkinShopType type = skinShopType;
    home->AskReward(RewardID::GetSkinInShop,
                    [self = engine::Ref<SkinShopMgr>(this), skin, type](bool ok) {
                        if (!ok) return;
                        AnalyticsService::SkinTracking(SkinType::Get, skin);
                        AnalyticsService::SkinTracking(SkinType::Use, skin);
                        GameConfig::UnlockSkin(skin);
                        GameConfig::SetSelectedSkin(skin);
                        if (!self) return;
                        self->Celebrate();
                        self->Wear(skin);
                        self->CheckSkin(skin, type);
                    });
}

void SkinShopMgr::TryClick() {
    if (randoming || !CurrentButtons().tryAd) return;
    MainMenuManager* home = MainMenuManager::InScene();
    if (!home) {
        engine::Log::Warning("SkinShopMgr: no home manager in this scene; no rewarded ad");
        return;
    }
    const int skin = skinIndex;
    engine::Ref<MainMenuManager> homeRef(home);
    home->AskReward(
        RewardID::TrySkinInShop, [self = engine::Ref<SkinShopMgr>(this), homeRef, skin](bool ok) {
            if (!ok) return;
            AnalyticsService::SkinTracking(SkinType::Try, skin);
            AnalyticsService::SkinTracking(SkinType::Use, skin);
            const int worn = GameConfig::SelectedSkin();
            // An unowned worn skin is itself on trial and must not become the one to return to.
            // With owned skin 4 worn, trying 9 saves 4; trying 12 while 9 is still worn saves 0.
            GameConfig::SetLastSelectedSkin(GameConfig::IsUnlockedSkin(worn) ? worn : 0);
            GameConfig::SetSelectedSkin(skin);
            if (homeRef) homeRef->PlayGame();
            if (self) self->PostEvent(EventID::UpdateShopSkin);
        });
}

void SkinShopMgr::Celebrate() {
    Shot("Yeah");
    // The shop closed while the video played: its next opening starts the showcase again.
    if (!gameObject().activeInHierarchy()) return;
    if (randomAnimPlayer) randomAnimPlayer->SetEnabled(false);
    if (playerFire) playerFire->SetAnimation(0, "boy_idle", true);
    if (playerIce) playerIce->SetAnimation(0, "girl_idle", true);
    // A new celebration restarts the wait: with celebrations at 0 and 3 seconds the animator comes
    // back at 8, not at 5.
    if (showcaseRoutine_) StopRoutine(showcaseRoutine_);
    showcaseRoutine_ = StartRoutine(ShowcaseLater());
}

engine::Routine SkinShopMgr::ShowcaseLater() {
    co_await engine::Wait::Seconds(kCelebrationSeconds);
    showcaseRoutine_ = 0;
    if (randomAnimPlayer) randomAnimPlayer->SetEnabled(true);
}

// --- the random draw --------------------------------------------------------------------------

void SkinShopMgr::StartRandom() {
    if (randoming) return;
    // Counted before the checks, so requests that end for want of skins or coins are tracked too;
    // the StartRandom click below counts paid draws only.
    AnalyticsService::ButtonClick(ChannelID::SkinShop, ButtonID::RequestRandom);
    skinCoinsAvailable = CoinSkinsNotOwned();
    if (skinCoinsAvailable.empty()) return;  // every coin skin is owned: nothing to sell
    const int cost = RandomCost();
    if (GameConfig::Gold() < static_cast<float>(cost)) {
        if (openCoinRequest)
            openCoinRequest();
        else if (coinRequest)
            coinRequest->SetActive(true);
        return;
    }
    Lock(true);
    GameConfig::SetGold(GameConfig::Gold() - static_cast<float>(cost));
    PostEvent(EventID::UpdateCoin);
    AnalyticsService::ButtonClick(ChannelID::SkinShop, ButtonID::StartRandom);
    randoming = true;
    lastIndex = 0;
    // Range leaves out its upper bound, hence the + 1 that makes 39 flashes possible.
    const int flashes = engine::Random::Range(kMinFlashes, kMaxFlashes + 1);
    flashes_.clear();
    // FinishDraw takes its result from flashes_, so the only skin left goes in as a draw of one
    // flash and no routine is started.
    if (skinCoinsAvailable.size() == 1) {
        flashes_.push_back(skinCoinsAvailable.front());
        FinishDraw(true);
        return;
    }
    // The whole sequence is picked before the first flash shows. The result is thus settled from
    // the start, and OnDisable can hand it out at any moment. A skin may come up more than once,
    // even twice running.
    for (int i = 0; i < flashes; i++)
        flashes_.push_back(skinCoinsAvailable[static_cast<std::size_t>(
            engine::Random::Below(skinCoinsAvailable.size()))]);
    drawRoutine_ = StartRoutine(DrawFlashes());
}

engine::Routine SkinShopMgr::DrawFlashes() {
    for (std::size_t i = 0; i < flashes_.size(); i++) {
        // The first flash shows without a wait, so 20 flashes take 19 waits, about 3.8 seconds,
        // and 39 take about 7.6.
        if (i > 0) co_await engine::Wait::RealSeconds(kFlashSeconds);
        const int skin = flashes_[i];
        // CheckSkin is not used here because it would show the buttons that Lock has hidden.
        // Setting skinIndex and posting the event is enough to move the tiles' highlight.
        skinIndex = skin;
        Dress(skin);
        if (skin != lastIndex) Shot("RandomSFX");
        lastIndex = skin;
        PostEvent(EventID::UpdateShopSkin);
    }
    drawRoutine_ = 0;
    FinishDraw(true);
}

void SkinShopMgr::FinishDraw(bool celebrate) {
    // The randoming test lets a draw pay out once: after OnDisable has finished it, a second call
    // finds the flag down and returns.
    if (!randoming || flashes_.empty()) return;
    const int result = flashes_.back();
    GameConfig::UnlockSkin(result);
    GameConfig::SetSelectedSkin(result);
    randoming = false;
    Lock(false);
    if (!celebrate) return;  // the shop is switched off: the profile is all that is left to do
    Shot("Win");
    Celebrate();
    CheckSkin(result, SkinShopType::Coin);
    PostEvent(EventID::UpdateShopSkin);
}

void SkinShopMgr::Lock(bool locked) {
    for (engine::Button* b :
         {homeCoinButton.get(), homeHeartButton.get(), closeSkinShopPopupButton.get()})
        if (b) b->interactable = !locked;
    // Unlocking only gives the clicks back; CheckSkin decides which buttons show again. The get
    // and premium info buttons need no hiding here, since the random button shows only on the coin
    // tab, where ButtonsFor leaves both off.
    if (!locked) return;
    SetShown(buyRandomButton.get(), false);
    SetShown(tryButton.get(), false);
    SetShown(selectButton.get(), false);
}

// --- balance ----------------------------------------------------------------------------------

void SkinShopMgr::DrawCoins() {
    // The fraction is cut, not rounded, which agrees with StartRandom: at a cost of 100, a balance
    // of 99.9 reads 99 and is too little.
    if (coinText) coinText->text = std::to_string(static_cast<long long>(GameConfig::Gold()));
}

void SkinShopMgr::OnCoin(engine::Component*, const std::any&) {
    DrawCoins();
}

}  // namespace game
