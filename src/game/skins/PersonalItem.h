#pragma once
// One card of the personal shop (game::PersonalShopMgr deals five of them, slots 0..4): a
// face-down card hiding one skin the player does not own yet. Turning it over shows both heroes
// in that skin and a progress bar; every rewarded ad watched for the card moves the bar one
// step, and a full bar lets the player take the skin for free.
//
// Profile keys of slot k (itemIndex): "PersonalItem" + k (the skin dealt, 0 = not dealt),
// "PersonalItemOpened" + k (1 once turned over), "PersonalItemValue" + k (ads watched for it);
// "HasTutCard" is 1 once any card was turned over (it ends the card tutorial hand).
//
// The card's object is the one that turns (its x scale shows the turn: cos(rotation) times
// xScale, -1 once mirrored at 90 degrees, so the back side reads the right way round at 180).
// Its children are the revealed side's parts (previews, bar, text, buttons) and cardImage, which
// covers them while it is the last child and shows faceSprite; at 90 degrees it goes under its
// siblings and shows backSprite. cardImage's first child is the ready highlight.
//
// Progress: need = the ads the card's skin needs (skinPercent at indexList of the remote skin
// shop record); the bar is v * step wide (v the ads watched), clamped to 0..kBarWidth, where
// step = kBarWidth / need (whole division) for need 15 and kBarWidth / need + 1 otherwise, so
// the last ad always fills it. The text reads "v/need".
//
// While enabled the card listens to UpdateData (posted after every completed rewarded ad) and
// redraws its progress.
#include <functional>
#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "game/core/EventDispatcherExtension.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace game {

class PersonalShopMgr;

class PersonalItem : public engine::Component, public EventDispatcherExtension<PersonalItem> {
public:
    using Answer = std::function<void(bool)>;

    static constexpr float kBarWidth = 150.0f;
    static constexpr float kBarHeight = 40.0f;
    static constexpr float kTurnStep = 10.0f;     // degrees a step
    static constexpr double kTurnSeconds = 0.01;  // between two steps
    static constexpr std::string_view kOpenSound = "OpenCard";

    // Profile keys.
    static std::string SkinKey(int slot);    // "PersonalItem" + slot
    static std::string OpenedKey(int slot);  // "PersonalItemOpened" + slot
    static std::string ValueKey(int slot);   // "PersonalItemValue" + slot
    static constexpr std::string_view kTutKey = "HasTutCard";

    // The bar's width for v ads of `need`.
    static float BarWidth(int v, int need);

    // Rewarded ads go through showReward (unbound: the service facade's API::ShowReward; with
    // no facade, a warning and no ad). Tests bind it.
    static inline std::function<void(Answer)> showReward;

    int skinIndex = 0;
    int itemIndex = 0;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::RectTransform> progressImage;  // the bar's fill
    engine::Ref<engine::GameObject> progressBar;       // the bar with its frame and text
    engine::Ref<engine::Button> adsButton;
    engine::Ref<engine::Button> getButton;
    engine::Ref<engine::Text> getText;
    engine::Ref<engine::Image> cardImage;
    std::string faceSprite = "Card/Cover";
    std::string backSprite = "Card/Back";
    // The get button's two looks (its face colour).
    engine::Color unlockedSprite = engine::Color::Bytes(108, 118, 140);
    engine::Color getSprite = engine::Color::Bytes(70, 200, 90);
    engine::Ref<engine::SkeletonAnimation> playerFire;
    engine::Ref<engine::SkeletonAnimation> playerIce;
    engine::Ref<PersonalShopMgr> manager;  // told when the card's skin was taken
    bool facedUp = true;                   // the card still shows its cover
    int indexList = -1;                    // position of the skin in the remote list

    float rotation = 0.0f;  // degrees about the vertical axis: 0 covered, 180 revealed
    float xScale = 1.0f;    // -1 once mirrored

    // Deals skin s to this card (or reads back the stored one); see PersonalShopMgr.
    void UpdateItem(int s, bool forceButtonsOff = false);
    void UpdateProgress(bool forceButtonsOff = false);
    // The ads the card's skin needs (at least 1).
    int Need() const;
    int AdsWatched() const;
    bool Opened() const;
    bool Owned() const;

    // Tap on a covered card: turns it over (nothing for a card already turned).
    void RotateCardFunc();
    void AdsButtonClick();
    void GetSkinClick();
    // Clears the slot's keys and turns the card back to its cover (animated while the card is
    // shown, at once otherwise).
    void ResetCard();
    // Dresses both previews in the card's skin.
    void DressPreviews();

    bool turning() const { return turning_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateData(engine::Component* sender, const std::any& param);
    engine::Routine TurnOver();
    engine::Routine TurnBack();
    void ApplyTurn();
    void ShowSide(bool back);
    void ShowRevealedAtOnce();
    void ShowCoverAtOnce();
    void SetHighlight(bool shown);

    bool turning_ = false;
};

}  // namespace game
