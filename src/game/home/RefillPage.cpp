/*
 * Assembles the stamina objects, the gate on the play buttons and the popup, then wires them
 * together by pointers and callbacks. A press runs from a button's listener to the gate, which
 * holds the lives and the wrapped start callback. The popup's texts are handed to the lives
 * component and its buttons to the offers component. The builder itself refreshes no text and
 * handles no offer.
 */
#include "game/home/RefillPage.h"

#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SceneMgr.h"
#include "game/home/PopupPage.h"
#include "game/home/UIManager.h"
#include "game/home/UIPanel.h"
#include "game/rewards/LivesComponent.h"
#include "game/rewards/StaminaGate.h"
#include "game/rewards/buystaminaxx.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {

using ui::kCentre;
using ui::kTheme;
using ui::Label;

void BuildRefillPage(engine::Transform& root, UIManager& ui, UIPanel& homePanel,
                     const std::vector<engine::Button*>& playButtons,
                     std::function<void()> startLevel) {
    engine::World& world = root.gameObject().world();
    engine::GameObject& livesObject = world.CreateObject("StaminaLives");
    LivesComponent& lives = livesObject.AddComponent<LivesComponent>();
    StaminaGate& gate = livesObject.AddComponent<StaminaGate>();
    gate.lives = &lives;
    // The gate gets SceneMgr::isLoading as it stands after start() has run, so the result tells
    // whether a scene load is under way. startLevel must hold a function, because calling an empty
    // std::function throws.
    gate.startLevel = [start = std::move(startLevel)] {
        start();
        return SceneMgr::isLoading;
    };
    engine::Ref<StaminaGate> gateRef(&gate);
    // Each listener holds a Ref instead of the bare reference, so a press that comes after the
    // gate is destroyed does nothing.
    for (engine::Button* button : playButtons)
        button->onClick.AddListener([gateRef] {
            if (gateRef) gateRef->Play();
        });

    engine::GameObject& panelObject =
        AddPopupPage(root, ui, homePanel, "RefillPanel", StaminaGate::kRefillPage);
    // Created before the labels below, which read adLives and refillPrice from it.
    auto& offers = panelObject.AddComponent<buystaminaxx>();
    offers.lives = &lives;
    offers.page = std::string(StaminaGate::kRefillPage);

    // The close handler passed here does nothing; the button itself goes to the offers at the end.
    ui::Panel popup = ui::MakePanel(panelObject.transform(), "RefillPopup", {760.0f, 620.0f},
                                    ui::Tr("Refill Stamina"), "RefillCloseButton", [] {});
    engine::Transform& p = popup.card.transform();
    ui::IconRect(p, "RefillHeart", ui::Icon::Heart, kCentre, {-150.0f, 60.0f}, 140.0f);
    // Starts empty: the lives component receives the pointer and owns the content from then on.
    lives.livesText = &Label(p, "RefillLivesText", kCentre, {90.0f, 100.0f}, {300.0f, 80.0f}, "",
                             kTheme.titleSize);
    Label(p, "RefillNextLabel", kCentre, {90.0f, 44.0f}, {300.0f, 44.0f}, ui::Tr("Next life in"),
          kTheme.smallSize, kTheme.inkDim, false);
    lives.timerText = &Label(p, "RefillTimerText", kCentre, {90.0f, 0.0f}, {300.0f, 56.0f}, "",
                             kTheme.bodySize, kTheme.gold);

    // With positions as centres, the two 300 wide offers span -320 to -20 and 20 to 320, which
    // leaves a gap of 40 inside the 760 wide popup.
    engine::Button& ad = ui::MakeButton(p, "RefillAdButton", kCentre, {-170.0f, -165.0f},
                                        {300.0f, 150.0f}, "", kTheme.green);
    ui::AdMark(ad);
    Label(ad.transform(), "RefillAdTitle", kCentre, {0.0f, 26.0f}, {280.0f, 50.0f},
          ui::Tr("Free life"), 36.0f);
    ui::IconRect(ad.transform(), "RefillAdHeart", ui::Icon::Heart, kCentre, {-34.0f, -30.0f},
                 48.0f);
    // Read once while building, so adLives = 1 gives "+1" and a later change of the field does not
    // reach this label.
    Label(ad.transform(), "RefillAdAmount", kCentre, {26.0f, -30.0f}, {80.0f, 50.0f},
          "+" + std::to_string(offers.adLives), 36.0f);

    engine::Button& buy = ui::MakeButton(p, "RefillBuyButton", kCentre, {170.0f, -165.0f},
                                         {300.0f, 150.0f}, "", kTheme.amber);
    Label(buy.transform(), "RefillBuyTitle", kCentre, {0.0f, 26.0f}, {280.0f, 50.0f},
          ui::Tr("Refill all"), 36.0f);
    ui::IconRect(buy.transform(), "RefillBuyCoin", ui::Icon::Coin, kCentre, {-56.0f, -30.0f},
                 48.0f);
    Label(buy.transform(), "RefillPriceText", kCentre, {24.0f, -30.0f}, {120.0f, 50.0f},
          std::to_string(offers.refillPrice), 36.0f, kTheme.gold);

    offers.closeButton = popup.close;
    offers.adButton = &ad;
    offers.buyButton = &buy;
}

}  // namespace game
