/*
 * Runs the ad offer from opening to answer. ShowAds fills the panel and stores a fresh Offer,
 * WatchAd requests a video for it, and Close drops it. The Offer is shared between the panel and
 * the answer callback of each request, so an answer acts on the offer it was asked for even when
 * the panel has since moved on to another. An emptied action marks an offer as used.
 */
#include "game/ads/AdsMessagePanel.h"

#include <charconv>
#include <utility>

#include "engine/content/Translator.h"
#include "game/core/API.h"
#include "game/core/AnalyticsService.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& text, std::string_view value) {
    if (text) text->text = std::string(value);
}

}  // namespace

std::string AdsMessagePanel::MagnetText(float seconds) {
    char digits[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, seconds);
    std::string number = ec == std::errc() ? std::string(digits, end) : std::string("0");
    return "+" + number + "s";
}

void AdsMessagePanel::Awake() {
    if (adButton) adButtonListener_ = adButton->onClick.AddListener([this] { WatchAd(); });
}

void AdsMessagePanel::OnDestroy() {
    // The listener captures this, so it must not outlive the panel on a button that does.
    if (adButton && adButtonListener_) adButton->onClick.RemoveListener(adButtonListener_);
    adButtonListener_ = 0;
}

void AdsMessagePanel::ShowAds(ItemType type, int skin, Action action,
                              const RewardPayment& payment) {
    AnalyticsService::ButtonClick(ChannelID::AdsMessage, ButtonID::OpenPopup);
    // All three pictures are hidden first because the previous offer may have left a different one
    // showing.
    SetActive(playerPicture, false);
    SetActive(heartPicture, false);
    SetActive(magnetPicture, false);
    switch (type) {
        case ItemType::Magnet:
            SetActive(magnetPicture, true);
            SetText(magnetAmountText, MagnetText(API::Instance().gameRemote.MagnetTime));
            SetText(adButtonText, engine::Translator::Translate(kGetFreeText));
            break;
        case ItemType::Heart:
            SetActive(heartPicture, true);
            SetText(adButtonText, engine::Translator::Translate(kGetFreeText));
            break;
        case ItemType::Skin:
            for (auto [preview, part] :
                 {std::pair{firePreview, kFirePart}, {icePreview, kIcePart}}) {
                if (!preview) continue;
                preview->SetActive(true);
                if (dressPreview) dressPreview(*preview, skin, part);
            }
            SetActive(playerPicture, true);
            SetText(adButtonText, engine::Translator::Translate(kTryNowText));
            break;
    }
    SetActive(content, true);
    // A new Offer is allocated rather than the old one overwritten, so answers still under way
    // keep their own payment and action.
    offer_ = std::make_shared<Offer>(Offer{payment, std::move(action)});
}

void AdsMessagePanel::Close() {
    AnalyticsService::ButtonClick(ChannelID::AdsMessage, ButtonID::ClosePopup);
    // Drops only the panel's share; from here hasPendingAction() is false and WatchAd returns at
    // once.
    offer_.reset();
    SetActive(content, false);
}

void AdsMessagePanel::WatchAd() {
    if (!hasPendingAction()) return;
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::AdsMessageRequest);
    engine::Ref<AdsMessagePanel> self(this);
    std::shared_ptr<Offer> offer = offer_;
    // The panel is held by Ref because it may be destroyed before the answer comes, while the
    // offer is held by shared_ptr so that it survives until then. A cancelled video returns early
    // with the action untouched, which lets the player try again.
    auto answer = [self, offer](bool completed) {
        if (!completed) {
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::AdsMessageRequest);
            return;
        }
        AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::AdsMessageRequest);
        // The action runs once: a second press of a stale button runs nothing.
        Action action = std::exchange(offer->action, nullptr);
        // The action was already taken out of the offer, so a second answer, or a press made from
        // inside the action, finds nothing to run.
        if (action) action();
        if (AdsMessagePanel* panel = self.get()) SetActive(panel->content, false);
    };
    if (requestRewardedVideo)
        requestRewardedVideo(offer->payment, std::move(answer));
    else
        API::Instance().ShowReward(offer->payment, std::move(answer));
}

}  // namespace game
