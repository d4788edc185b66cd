/*
 * Builds the shop's objects in code and wires them together: the popup, the five cards, the
 * tutorial hand, the home button with its dot, and last the manager that drives them. Taps reach a
 * card through listeners holding a Ref to it, and the cards and the manager point at each other.
 * Build order matters, since later siblings cover earlier ones and the manager needs its fields
 * filled before it wakes.
 */
#include "game/skins/PersonalShopPage.h"

#include <string>
#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClip.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiFactory.h"
#include "game/home/BackKeyController.h"
#include "game/home/PopupPage.h"
#include "game/home/UIManager.h"
#include "game/skins/PersonalItem.h"
#include "game/skins/PersonalShopMgr.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

using ui::kCentre;
using ui::kTheme;
using ui::Label;

constexpr glm::vec2 kCardSize{300.0f, 580.0f};
// Leaves 30 between cards 300 wide. Five cards span 4 * 330 + 300 = 1620, which fits the popup's
// 1760 with 70 to spare on each side.
constexpr float kCardGap = 330.0f;  // centre to centre
constexpr float kBarFrame = 8.0f;   // the frame around the bar's full width

// A pointing hand tapping at the card under it.
engine::GameObject& CardHand(engine::Transform& card) {
    engine::Image& hand = ui::Box(card, "PersonalCardHand", kCentre, {60.0f, -150.0f},
                                  {96.0f, 96.0f}, kTheme.gold, 48.0f);
    Label(hand.transform(), "PersonalCardHandGlyph", kCentre, {0.0f, 4.0f}, {96.0f, 96.0f},
          "\u261D", 64.0f, kTheme.inkOnGold);
    auto& clips = hand.gameObject().AddComponent<engine::UiClipPlayer>();
    // The manager may start the clip before the page (and so the player) first wakes.
    clips.restPosition = ui::RectOf(hand).anchoredPosition;
    engine::UiClip tap;
    tap.name = std::string(PersonalShopMgr::kHandClip);
    // The last key is at 0.6, half of the length, so the hand pauses between taps when the manager
    // loops the clip.
    tap.length = 1.2f;
    tap.ease = engine::Ease::InOutSine;
    tap.position = {{0.0f, {0.0f, 0.0f}}, {0.3f, {-14.0f, 20.0f}}, {0.6f, {0.0f, 0.0f}}};
    tap.scale = {{0.0f, {1.0f, 1.0f}}, {0.3f, {0.88f, 0.88f}}, {0.6f, {1.0f, 1.0f}}};
    clips.AddClip(std::move(tap));
    return hand.gameObject();
}

// Creates one card with its parts and fills the component's references to them. Sibling order is
// drawing order, so the card's image has to be created after the revealed side's parts to cover
// them.
PersonalItem& BuildCard(engine::Transform& parent, int slot, float x) {
    const std::string k = std::to_string(slot);
    engine::RectTransform& rect =
        engine::UiFactory::CreateRect(parent, "PersonalItem" + k, kCentre, {x, -40.0f}, kCardSize);
    engine::Transform& c = rect.transform();
    PersonalItem& card = rect.gameObject().AddComponent<PersonalItem>();
    card.itemIndex = slot;
    // Theme colours replace the component's built-in defaults for the get button's two looks.
    card.unlockedSprite = kTheme.grey;
    card.getSprite = kTheme.green;

    // The revealed side: the heroes, the bar, the buttons.
    const ui::Heroes heroes =
        ui::HeroPair(c, "PersonalHeroes" + k, kCentre, {0.0f, 140.0f}, {290.0f, 250.0f});
    card.playerFire = &heroes.boy;
    card.playerIce = &heroes.girl;
    // The frame is 150 + 2 * 8 = 166 wide and 40 + 2 * 8 = 56 high, leaving a border of 8 around a
    // full bar.
    engine::Image& frame =
        ui::Box(c, "PersonalBar" + k, kCentre, {0.0f, -110.0f},
                {PersonalItem::kBarWidth + 2 * kBarFrame, PersonalItem::kBarHeight + 2 * kBarFrame},
                kTheme.checkBox, 14.0f);
    // Anchored at the frame's left, 8 in, and starting at width 0, so widening it grows the bar to
    // the right; at 150 it ends 8 short of the right edge.
    engine::Image& fill =
        ui::Box(frame.transform(), "PersonalBarFill" + k, ui::kLeft, {kBarFrame, 0.0f},
                {0.0f, PersonalItem::kBarHeight}, kTheme.gold, 10.0f);
    card.progressBar = &frame.gameObject();
    card.progressImage = &ui::RectOf(fill);
    card.progressText =
        &Label(frame.transform(), "PersonalProgressText" + k, ui::kTop, {0.0f, 46.0f},
               {PersonalItem::kBarWidth + 60.0f, 44.0f}, "0/0", kTheme.bodySize, kTheme.gold);

    engine::Button& ads = ui::MakeButton(c, "PersonalAdsButton" + k, kCentre, {0.0f, -212.0f},
                                         {236.0f, 100.0f}, ui::Tr("Watch"), kTheme.blue, 38.0f);
    ui::AdMark(ads);
    // The listeners capture this Ref rather than the local reference, and test it, so a tap does
    // nothing once the card is gone.
    engine::Ref<PersonalItem> self(&card);
    ads.onClick.AddListener([self] {
        if (self) self->AdsButtonClick();
    });
    card.adsButton = &ads;

    // Has the same position and size as the ad button, so the two overlap exactly if both are
    // active.
    engine::Button& get = ui::MakeButton(c, "PersonalGetButton" + k, kCentre, {0.0f, -212.0f},
                                         {236.0f, 100.0f}, ui::Tr("Get Skin"), kTheme.green, 38.0f);
    get.onClick.AddListener([self] {
        if (self) self->GetSkinClick();
    });
    card.getButton = &get;
    card.getText = ui::ButtonText(get);

    // The card's image, last: it covers the parts above while it shows the cover.
    engine::Button& image = engine::UiFactory::CreateButton(
        c, "PersonalCard" + k, kCentre, {}, kCardSize, "", engine::Color::White(), 0.0f);
    // The Image on the button's own object is both the tap area and the picture the card swaps
    // between face and back.
    auto* cardImage = image.gameObject().GetComponent<engine::Image>();
    cardImage->sprite = card.faceSprite;
    image.onClick.AddListener([self] {
        if (self) self->RotateCardFunc();
    });
    card.cardImage = cardImage;
    // The glow must stay the image's first child, where the card looks for its highlight; anything
    // else put on the image has to be added after it. It reaches 12 beyond the card on each side.
    engine::Image& glow =
        engine::UiFactory::CreateImage(image.transform(), "PersonalCardGlow" + k, kCentre, {},
                                       kCardSize + glm::vec2{24.0f, 24.0f}, engine::Color::White());
    glow.sprite = "Card/Glow";
    // Lets taps on the glow fall through to the card button beneath it.
    glow.raycastTarget = false;
    glow.gameObject().SetActive(false);
    return card;
}

// The notification dot: a red disc with "!", bouncing when it is restarted.
engine::GameObject& NotifDot(engine::Transform& button) {
    engine::Image& dot = ui::Box(button, "PersonalShopNotif", ui::kTopRight, {10.0f, 10.0f},
                                 {44.0f, 44.0f}, kTheme.red, 22.0f);
    Label(dot.transform(), "PersonalShopNotifText", kCentre, {0.0f, 2.0f}, {44.0f, 44.0f}, "!",
          kTheme.smallSize + 4.0f);
    auto& clips = dot.gameObject().AddComponent<engine::UiClipPlayer>();
    engine::UiClip clip;
    clip.name = std::string(PersonalShopMgr::kNotifClip);
    clip.length = 0.6f;
    clip.ease = engine::Ease::OutQuad;
    // Pops from 0.4 to 1.25 and settles at 1: the 44 wide disc goes from 17.6 to 55 and back to
    // 44.
    clip.scale = {{0.0f, {0.4f, 0.4f}}, {0.3f, {1.25f, 1.25f}}, {0.6f, {1.0f, 1.0f}}};
    clips.AddClip(std::move(clip));
    // Starts hidden; UpdateButton shows it once a card is ready.
    dot.gameObject().SetActive(false);
    return dot.gameObject();
}

}  // namespace

PersonalShopMgr& BuildPersonalShopPage(engine::Transform& root, engine::Transform& home,
                                       UIManager& ui, UIPanel& homePanel, BackKeyController& back) {
    engine::GameObject& panelObject =
        AddPopupPage(root, ui, homePanel, "PersonalShopPanel", PersonalShopMgr::kPage);
    engine::Ref<UIManager> nav(&ui);
    ui::Panel popup = ui::MakePanel(panelObject.transform(), "PersonalShopPopup", {1760.0f, 860.0f},
                                    ui::Tr("Skin Cards"), "PersonalShopCloseButton", [nav] {
                                        if (nav) nav->ShowDefaultPage();
                                    });
    // Registers the close button for this page, so the back key leaves it the same way as the
    // cross.
    back.pageButtons.push_back({std::string(PersonalShopMgr::kPage), popup.close});

    std::vector<engine::Ref<PersonalItem>> cards;
    // Slots are centred on the middle one: k - 2 runs from -2 to 2, giving x = -660, -330, 0, 330
    // and 660.
    for (int k = 0; k < PersonalShopMgr::kCards; k++)
        cards.emplace_back(
            &BuildCard(popup.card.transform(), k,
                       kCardGap * static_cast<float>(k - PersonalShopMgr::kCards / 2)));
    // Added after BuildCard has made the glow, so the glow remains the first child. As a child of
    // the middle card's image, the hand moves with it.
    engine::GameObject& hand = CardHand(cards[PersonalShopMgr::kCards / 2]->cardImage->transform());

    // The home button, in the top bar right of the level.
    engine::Button& open = ui::MakeButton(home, "PersonalShopButton", ui::kTop, {540.0f, -62.0f},
                                          {200.0f, 84.0f}, ui::Tr("Cards"), kTheme.violet, 38.0f);
    if (engine::Text* text = ui::ButtonText(open)) text->color = kTheme.inkOnGold;
    open.onClick.AddListener([nav] {
        if (nav) nav->ShowPage(PersonalShopMgr::kPage);
    });
    engine::GameObject& dot = NotifDot(open.transform());

    // The manager sits on its own object, not inside the popup, so hiding the page does not
    // disable it and the home button keeps being updated.
    engine::GameObject& object = root.gameObject().world().CreateObject("PersonalShopMgr");
    PersonalShopMgr& mgr = object.AddComponent<PersonalShopMgr>();
    // These fields have to be set before the manager wakes, because Awake deals straight to
    // personalItems and then redraws the button, dot and hand.
    mgr.personalItems = cards;
    for (engine::Ref<PersonalItem>& card : cards)
        card->manager = &mgr;
    mgr.buttonIcon = &open.gameObject();
    mgr.handTut = &hand;
    mgr.persionalShopNotif = &dot;
    return mgr;
}

}  // namespace game
