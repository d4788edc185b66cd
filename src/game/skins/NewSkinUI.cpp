/*
 * Hands over the skin left in NewSkinID as soon as the popup is enabled, then offers to put it on
 * for a rewarded ad and leads back to the home page. OnEnable copies the id into skin_, because
 * the way out sets the stored one to 0. Two flags steer that way out: getAdSkin skips the
 * interstitial, and closing_ lets a second request to close pass without effect. Both ClosePopup
 * and the path for an unusable id end in Close, which hands control to the home entry decision.
 */
#include "game/skins/NewSkinUI.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/audio/AudioManager.h"
#include "game/core/API.h"
#include "game/core/AnalyticsService.h"
#include "game/core/GameConfig.h"
#include "game/home/BackKeyController.h"
#include "game/home/MainMenuManager.h"
#include "game/home/PopupPage.h"
#include "game/home/RandomAnimPlayer.h"
#include "game/home/UIManager.h"
#include "game/skins/HomeSkinUI.h"
#include "game/skins/MixSkinManager.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {
void NewSkinUI::OnEnable() {
    getAdSkin = false;
    closing_ = false;
    skin_ = GameConfig::NewSkinID();
    if (backButton) backButton->SetActive(false);
    if (getButton) getButton->SetActive(true);
    if (API* api = API::InScene()) api->HideBanner();
    // With kSkinCount at 27, ids 1 to 26 pass, while 0, negative ids and 27 upwards are refused.
    // The early return also skips ShowBackLater, so the back button stays hidden until the popup
    // closes itself.
    if (skin_ < 1 || skin_ >= HomeSkinUI::kSkinCount) {
        engine::Log::Warningf("NewSkinUI: the new skin {} is not in the catalogue; nothing to give",
                              skin_);
        StartRoutine(CloseNextFrame());
        return;
    }
    // The rescue won it: it is the player's from now on.
    if (!GameConfig::IsUnlockedSkin(skin_)) {
        // The event is posted only when ownership changes, and after the unlock, so a listener
        // already finds the skin owned.
        GameConfig::UnlockSkin(skin_);
        PostEvent(EventID::UpdateShopSkin);
    }
    if (playerFire) MixSkinManager::Dress(*playerFire, skin_, 0, "boy");
    if (playerIce) MixSkinManager::Dress(*playerIce, skin_, 0, "girl");
    StartRoutine(ShowBackLater());
}

engine::Routine NewSkinUI::ShowBackLater() {
    co_await engine::Wait::Seconds(kBackButtonDelay);
    if (backButton) backButton->SetActive(true);
}

engine::Routine NewSkinUI::CloseLater(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    ClosePopup();
}

engine::Routine NewSkinUI::CloseNextFrame() {
    // Without this wait Close could show another page while this popup is still inside its own
    // OnEnable.
    co_await engine::Wait::NextFrame();
    // This path goes round ClosePopup and its interstitial, so it has to raise the flag itself.
    closing_ = true;
    Close();
}

void NewSkinUI::GetSkin() {
    if (getAdSkin || closing_) return;
    AnalyticsService::ButtonClick(ChannelID::Home, ButtonID::GetSkinInNewSkin);
    engine::Ref<NewSkinUI> self(this);
    // The ad can outlive the popup, so the answer works on its own copy of the number and on a Ref
    // that may have become empty.
    const int skin = skin_;
    AskHomeReward(RewardID::GetSkinInNewSkin, [self, skin](bool ok) {
        if (!ok) return;
        NewSkinUI* popup = self.get();
        // Set before the closing is scheduled, so that ClosePopup takes the route without an
        // interstitial.
        if (popup) popup->getAdSkin = true;
        if (AudioManager* audio = AudioManager::InScene()) audio->Shot("Yeah");
        AnalyticsService::SkinTracking(SkinType::Get, skin);
        AnalyticsService::SkinTracking(SkinType::Use, skin);
        // Ownership and selection come before the check for the popup, so a watched ad pays out
        // even when the popup is gone. Only the event, the button and the delayed closing need the
        // popup.
        GameConfig::UnlockSkin(skin);
        GameConfig::SetSelectedSkin(skin);
        if (!popup) return;
        popup->PostEvent(EventID::UpdateShopSkin);
        if (popup->getButton) popup->getButton->SetActive(false);
        // The delayed call goes through ClosePopup, so if the player taps the back button within
        // that second, the later call finds closing_ set and returns.
        if (popup->isActiveAndEnabled()) popup->StartRoutine(popup->CloseLater(kCloseAfterGet));
    });
}

void NewSkinUI::ClosePopup() {
    if (closing_) return;  // a second tap while the popup leaves
    closing_ = true;
    if (getAdSkin) {
        Close();
        return;
    }
    GameConfig::SetNewSkinID(0);
    engine::Ref<NewSkinUI> self(this);
    // The answer's bool is ignored: the popup closes whether or not an interstitial was really
    // shown.
    auto closed = [self](bool) {
        if (NewSkinUI* popup = self.get()) popup->Close();
    };
    if (showInterstitial) {
        showInterstitial(std::move(closed));
    } else if (API* api = API::InScene()) {
        api->ShowFull(std::move(closed));
    } else {
        // With nothing to show an ad, the callback is run by hand; otherwise closing_ would stay
        // set and the popup could not be left.
        closed(false);
    }
}

// The order matters. The default page comes first, so that a page opened by the entry decision is
// not replaced by it. NewSkinID is cleared before the decision runs, or this popup would be opened
// again; after a watched ad this is the first place that clears it.
void NewSkinUI::Close() {
    if (UIManager* ui = UIManager::InScene()) ui->ShowDefaultPage();
    GameConfig::SetNewSkinID(0);
    if (MainMenuManager* home = MainMenuManager::InScene()) home->RunEntryDecision();
    if (API* api = API::InScene()) api->ShowBanner(BannerPosition::Bottom);
}

// --- the page ---------------------------------------------------------------------------------

NewSkinUI& BuildNewSkinPage(engine::Transform& root, UIManager& ui, UIPanel& behind,
                            BackKeyController& back) {
    using ui::kTheme;
    const std::string page(MainMenuManager::kNewSkinPage);
    engine::GameObject& panelObject = AddPopupPage(root, ui, behind, page + "Panel", page);
    auto& popup = panelObject.AddComponent<NewSkinUI>();
    // The button callbacks hold this Ref and test it, so a tap after the popup is gone does
    // nothing.
    engine::Ref<NewSkinUI> self(&popup);

    ui::Panel card = ui::MakePanel(panelObject.transform(), page + "Popup", {980.0f, 720.0f},
                                   ui::Tr("New skin"), page + "CloseButton", [self] {
                                       if (self) self->ClosePopup();
                                   });
    engine::Transform& c = card.card.transform();
    ui::Label(c, "NewSkinText", ui::kTop, {0.0f, -158.0f}, {860.0f, 60.0f},
              ui::Tr("Rescued! This skin is yours."), kTheme.bodySize, kTheme.gold);
    // The heroes on their stage, posing from the start.
    ui::Box(c, "NewSkinStage", ui::kBottom, {0.0f, 180.0f}, {640.0f, 24.0f}, kTheme.panelRow,
            12.0f);
    ui::Heroes heroes =
        ui::HeroPair(c, "NewSkinHeroes", ui::kBottom, {0.0f, 192.0f}, {560.0f, 305.0f});
    auto& showcase = heroes.rect.gameObject().AddComponent<RandomAnimPlayer>();
    showcase.playerFire = &heroes.boy;
    showcase.playerIce = &heroes.girl;
    showcase.isPlayAnimRandomOnStart = true;
    // The showcase and the popup share the same two skeletons: the showcase moves them, the popup
    // dresses them.
    popup.playerFire = &heroes.boy;
    popup.playerIce = &heroes.girl;

    engine::Button& get = ui::MakeButton(c, page + "GetButton", ui::kBottom, {0.0f, 40.0f},
                                         {420.0f, 120.0f}, ui::Tr("Wear it"), kTheme.green);
    ui::AdMark(get);
    get.onClick.AddListener([self] {
        if (self) self->GetSkin();
    });

    // The back button is the card's own close button. It starts hidden, and ShowBackLater brings
    // it in on each valid showing.
    popup.backButton = &card.close->gameObject();
    popup.getButton = &get.gameObject();
    card.close->gameObject().SetActive(false);
    back.pageButtons.push_back({page, card.close});
    return popup;
}

}  // namespace game
