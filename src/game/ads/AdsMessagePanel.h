#pragma once
// The ad offer panel: before an in-level pickup is paid for with a rewarded ad (a heart, a
// magnet, a skin to try) the player is asked here. A singleton of the level scene.
//
// ShowAds(type, skin, action, payment) records the opening (ChannelID::AdsMessage,
// ButtonID::OpenPopup), shows the offer's picture and button text and keeps the offer: the
// payment the facade credits for a watched video and `action`, the caller's reaction to it:
//   Magnet  the magnet picture, magnetAmountText "+" + remote MagnetTime + "s" ("+90s"),
//           button "Get Free";
//   Heart   the heart picture, button "Get Free";
//   Skin    both character previews dressed in the skin (fire with the part "boy", ice with
//           "girl") and shown, the player picture, button "Try Now".
// The ad button (WatchAd) does nothing while no action is pending. Otherwise it records the
// request (RewardID::AdsMessageRequest) and asks the facade for a rewarded video with the
// offer's payment: a completed video records Completed, runs the action once and hides the
// content; anything else records Cancel and leaves the offer open, action kept, for another
// try. The answer holds the offer itself, so a video that closes after the panel (or its
// level) is gone still records Completed and runs the action; the facade has paid.
//
// The previews are character objects; their dressing belongs to the character skins, so the
// panel calls the hook `dressPreview` (bound by the character code) with the preview, the skin
// number and the part name. Unbound, the previews are shown undressed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/ItemType.h"
#include "game/core/RewardPayment.h"
#include "game/core/Singleton.h"

namespace game {

class AdsMessagePanel : public Singleton<AdsMessagePanel> {
public:
    using Action = std::function<void()>;
    using PreviewDresser =
        std::function<void(engine::GameObject& preview, int skin, std::string_view part)>;

    // The three offer pictures.
    engine::Ref<engine::GameObject> playerPicture;
    engine::Ref<engine::GameObject> heartPicture;
    engine::Ref<engine::GameObject> magnetPicture;
    // The panel's content, shown by ShowAds and hidden after a completed ad.
    engine::Ref<engine::GameObject> content;
    // The ad button (WatchAd is bound to its click at Awake) and its text.
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Text> adButtonText;
    engine::Ref<engine::Text> heartAmountText;
    engine::Ref<engine::Text> magnetAmountText;
    // The fire and ice character previews and the animations each plays (content).
    engine::Ref<engine::GameObject> firePreview;
    engine::Ref<engine::GameObject> icePreview;
    std::vector<std::string> fireAnimations;
    std::vector<std::string> iceAnimations;

    // Asks for the rewarded video that credits the payment; empty: the facade
    // (API::ShowReward). Tests and tools may answer it themselves.
    std::function<void(const RewardPayment&, std::function<void(bool)>)> requestRewardedVideo;

    // Dresses a character preview in a skin (part "boy" for fire, "girl" for ice).
    static inline PreviewDresser dressPreview;

    static constexpr std::string_view kFirePart = "boy";
    static constexpr std::string_view kIcePart = "girl";
    static constexpr std::string_view kGetFreeText = "Get Free";
    static constexpr std::string_view kTryNowText = "Try Now";

    void ShowAds(ItemType type, int skin, Action action, const RewardPayment& payment = {});
    // The ad button.
    void WatchAd();
    // The close cross: the offer is declined (ChannelID::AdsMessage, ButtonID::ClosePopup
    // recorded), the content hidden and the pending action dropped, so nothing is paid later.
    void Close();

    bool hasPendingAction() const { return offer_ && offer_->action; }

    // "+" + seconds + "s", the seconds written the shortest way that reads back the same
    // float: 90 -> "+90s", 7.5 -> "+7.5s".
    static std::string MagnetText(float seconds);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Offer {
        RewardPayment payment;
        Action action;  // emptied once it ran
    };
    // Shared with the answers of the videos asked for it.
    std::shared_ptr<Offer> offer_;
    int adButtonListener_ = 0;
};

}  // namespace game
