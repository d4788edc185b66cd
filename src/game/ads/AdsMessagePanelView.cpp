/*
 * Builds the ad offer panel's widget tree in code and wires it into AdsMessagePanel. The component
 * sits on an outer object that stays active, while the card and everything on it hang under a
 * separate content object that the panel shows and hides. The outer object is kept inactive during
 * building, so the order is: deactivate, add the component, build the widgets, assign the
 * references, hide the content, activate.
 */
#include "game/ads/AdsMessagePanelView.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/AdsMessagePanel.h"
#include "game/core/GameConfig.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

using ui::kCentre;
using ui::kTheme;

// A character of the pair: a body in its colour, a round head and its gem.
engine::GameObject& Figure(engine::Transform& parent, const char* name, float x, ui::Color color,
                           const char* gem) {
    engine::RectTransform& r =
        engine::UiFactory::CreateRect(parent, name, kCentre, {x, 0.0f}, {150.0f, 220.0f});
    // The corner radius of the head is half its side (48 of 96), which makes it a circle; the
    // body's 40 on 120 by 130 only rounds it off.
    ui::Box(r.transform(), "Body", kCentre, {0.0f, -40.0f}, {120.0f, 130.0f}, color, 40.0f);
    ui::Box(r.transform(), "Head", kCentre, {0.0f, 62.0f}, {96.0f, 96.0f}, color, 48.0f);
    // Created last and at the body's own offset, so the gem is drawn on top of the body.
    engine::Image& g = engine::UiFactory::CreateImage(r.transform(), "Gem", kCentre, {0.0f, -40.0f},
                                                      {56.0f, 56.0f}, engine::Color::White());
    g.sprite = gem;
    // The gem is decoration and should not take pointers from what lies beneath it.
    g.raycastTarget = false;
    return r.gameObject();
}

}  // namespace

AdsMessagePanel& BuildAdsMessagePanel(engine::Transform& parent) {
    engine::RectTransform& rect =
        engine::UiFactory::CreateRect(parent, "AdsMessagePanel", kCentre, {}, {1920.0f, 1080.0f});
    rect.Stretch();
    engine::GameObject& panelObject = rect.gameObject();
    // The panel's references are set before it wakes (its Awake binds the ad button).
    panelObject.SetActive(false);
    // This reference stays valid for the rest of the build and is what the caller gets back; the
    // component belongs to panelObject.
    AdsMessagePanel& offer = panelObject.AddComponent<AdsMessagePanel>();

    engine::RectTransform& contentRect = engine::UiFactory::CreateRect(
        rect.transform(), "AdsMessageContent", kCentre, {}, {1920.0f, 1080.0f});
    contentRect.Stretch();
    engine::GameObject& content = contentRect.gameObject();
    // The close callback goes through a Ref, so a click arriving after the panel is gone does
    // nothing.
    engine::Ref<AdsMessagePanel> self(&offer);
    ui::Panel card = ui::MakePanel(contentRect.transform(), "AdsMessageCard", {820.0f, 640.0f},
                                   ui::Tr("Free gift"), "AdsMessageCloseButton", [self] {
                                       if (AdsMessagePanel* p = self.get()) p->Close();
                                   });
    engine::Transform& c = card.card.transform();

    // The pictures, one shown per offer.
    engine::RectTransform& heart =
        engine::UiFactory::CreateRect(c, "AdsMessageHeart", kCentre, {0.0f, 40.0f}, {400, 240});
    ui::IconRect(heart.transform(), "AdsMessageHeartIcon", ui::Icon::Heart, kCentre, {-60.0f, 0.0f},
                 180.0f);
    // The heart amount is written once here from GameConfig, as ShowAds doesn't touch it.
    engine::Text& heartAmount = ui::Label(
        heart.transform(), "AdsMessageHeartAmount", kCentre, {110.0f, 0.0f}, {160.0f, 100.0f},
        "+" + std::to_string(GameConfig::HeartAdReward), kTheme.titleSize, kTheme.heartInk);
    engine::RectTransform& magnet =
        engine::UiFactory::CreateRect(c, "AdsMessageMagnet", kCentre, {0.0f, 40.0f}, {400, 240});
    ui::IconRect(magnet.transform(), "AdsMessageMagnetIcon", ui::Icon::Magnet, kCentre,
                 {-80.0f, 0.0f}, 180.0f);
    // Starts empty because ShowAds writes the amount from the remote MagnetTime whenever a magnet
    // is offered.
    engine::Text& magnetAmount =
        ui::Label(magnet.transform(), "AdsMessageMagnetAmount", kCentre, {100.0f, 0.0f},
                  {200.0f, 100.0f}, "", kTheme.titleSize, kTheme.violet);
    engine::RectTransform& players =
        engine::UiFactory::CreateRect(c, "AdsMessagePlayers", kCentre, {0.0f, 40.0f}, {400, 240});
    engine::GameObject& fire =
        Figure(players.transform(), "AdsMessageFirePreview", -90.0f, kTheme.fire, "Gem/Fire");
    engine::GameObject& ice =
        Figure(players.transform(), "AdsMessageIcePreview", 90.0f, kTheme.ice, "Gem/Ice");

    // The caption is only a starting value; ShowAds sets it again for each kind of offer, for
    // example to "Try Now" for a skin.
    engine::Button& adButton =
        ui::MakeButton(c, "AdsMessageAdButton", ui::kBottom, {0.0f, 110.0f}, {460.0f, 120.0f},
                       ui::Tr(AdsMessagePanel::kGetFreeText), kTheme.green, 48.0f);
    ui::AdMark(adButton);

    offer.heartPicture = &heart.gameObject();
    offer.magnetPicture = &magnet.gameObject();
    offer.playerPicture = &players.gameObject();
    offer.heartAmountText = &heartAmount;
    offer.magnetAmountText = &magnetAmount;
    offer.firePreview = &fire;
    offer.icePreview = &ice;
    offer.content = &content;
    offer.adButton = &adButton;
    offer.adButtonText = ui::ButtonText(adButton);
    // Hidden before the panel is activated, so the card doesn't appear until ShowAds asks for it.
    content.SetActive(false);
    // Activating comes after adButton is assigned: Awake skips a null button, and its click would
    // then never reach WatchAd.
    panelObject.SetActive(true);
    return offer;
}

}  // namespace game
