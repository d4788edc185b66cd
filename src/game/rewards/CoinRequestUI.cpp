/*
 * Offers coins in exchange for a rewarded video, on a popup page that can lie over several panels.
 * BuildCoinRequestPage creates the page and connects its buttons; the amount is refreshed on each
 * enable. GetCoins asks the home manager for the ad, and the coins are paid only in the callback
 * that reports success.
 */
#include "game/rewards/CoinRequestUI.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/API.h"
#include "game/core/AnalyticsService.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/GameRemote.h"
#include "game/home/BackKeyController.h"
#include "game/home/MainMenuManager.h"
#include "game/home/PopupPage.h"
#include "game/home/UIManager.h"
#include "game/home/UIPanel.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {

// Without an API object in the scene the count comes from a default-built GameRemote, so the popup
// still has an amount to show. The cast drops any fraction.
int CoinRequestUI::RequestCoinCount() {
    static const GameRemote defaults;
    const API* api = API::InScene();
    return static_cast<int>((api ? api->gameRemote : defaults).RequestCoinCount);
}

void CoinRequestUI::OnEnable() {
    if (amountText) amountText->text = "+" + std::to_string(RequestCoinCount());
}

void CoinRequestUI::GetCoins() {
    MainMenuManager* home = MainMenuManager::InScene();
    if (!home) {
        engine::Log::Warning("CoinRequestUI: no home manager in this scene; no rewarded ad");
        return;
    }
    // The count is fixed before the ad and copied into the callback, so a configuration change
    // during the video does not alter the payment.
    const int coins = RequestCoinCount();
    home->AskReward(RewardID::CoinInRequest,
                    [homeRef = engine::Ref<MainMenuManager>(home), coins](bool ok) {
                        if (!ok) return;
                        if (homeRef) {
                            homeRef->DeliverReward(MainMenuManager::RewardKind::Coin, coins);
                            return;
                        }
                        // The home manager may be gone by the time the ad ends. The earned coins
                        // are then added to the gold directly, and the event is posted for
                        // listeners that show the balance.
                        GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(coins));
                        EventDispatcher::PostEvent(nullptr, EventID::UpdateCoin);
                    });
}

void CoinRequestUI::Close() {
    AnalyticsService::ButtonClick(ChannelID::RequestCoin, ButtonID::ClosePopup);
    UIManager* nav = UIManager::InScene();
    // Going back is right only while this popup is the current page; otherwise the object is just
    // hidden, leaving the navigation as it is.
    if (nav && nav->currentPage == kPage)
        nav->ShowPreviousPage();
    else
        gameObject().SetActive(false);
}

CoinRequestUI& BuildCoinRequestPage(engine::Transform& root, UIManager& ui,
                                    const std::vector<UIPanel*>& behind, BackKeyController& back) {
    using ui::kCentre;
    using ui::kTheme;
    // The list must hold at least one panel, since the first is used without a test.
    engine::GameObject& object =
        AddPopupPage(root, ui, *behind.front(), "CoinRequestPanel", CoinRequestUI::kPage);
    // The other panels are added to the last page in the list, taken to be the one just created,
    // so no other page may be added in between.
    for (std::size_t i = 1; i < behind.size(); i++)
        ui.pages.back().ignoring_panels.push_back(behind[i]);
    auto& popup = object.AddComponent<CoinRequestUI>();
    engine::Ref<CoinRequestUI> self(&popup);
    ui::Panel panel = ui::MakePanel(object.transform(), "CoinRequestPopup", {760.0f, 560.0f},
                                    ui::Tr("Not enough coins"), "CoinRequestCloseButton", [self] {
                                        if (self) self->Close();
                                    });
    engine::Transform& card = panel.card.transform();
    ui::Label(card, "CoinRequestHint", kCentre, {0.0f, 110.0f}, {640.0f, 60.0f},
              ui::Tr("Watch a video for more coins"), kTheme.bodySize, kTheme.inkDim, false);
    ui::IconRect(card, "CoinRequestIcon", ui::Icon::Coin, kCentre, {-120.0f, 10.0f}, 110.0f);
    // The "+0" is a placeholder that OnEnable replaces.
    popup.amountText = &ui::Label(card, "CoinRequestAmount", kCentre, {60.0f, 10.0f},
                                  {260.0f, 100.0f}, "+0", kTheme.titleSize, kTheme.gold);
    engine::Button& get = ui::MakeButton(card, "CoinRequestGetButton", kCentre, {0.0f, -160.0f},
                                         {400.0f, 130.0f}, ui::Tr("Get coins"), kTheme.green);
    ui::AdMark(get);
    get.onClick.AddListener([self] {
        if (self) self->GetCoins();
    });
    back.pageButtons.push_back({std::string(CoinRequestUI::kPage), panel.close});
    return popup;
}

}  // namespace game
