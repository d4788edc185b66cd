/*
 * Stands in for an ad SDK by writing operations to one ordered text log and keeping the latest
 * settings in fields for a test to read. Loading only logs: readiness comes from flags the test
 * sets. Listeners hear nothing until Fire hands a notice to Deliver.
 */
#include "engine/services/ScriptedAdNetwork.h"

#include <algorithm>

namespace engine {

void ScriptedAdNetwork::SetSdkKey(std::string_view key) {
    sdkKey_ = std::string(key);
    calls_.push_back(key.empty() ? "SetSdkKey <empty>" : "SetSdkKey <set>");
}

void ScriptedAdNetwork::Initialize() {
    // IsInitialized() stays false after this, until the test fires SdkInitialized.
    calls_.push_back("Initialize");
}

void ScriptedAdNetwork::SetMuted(bool muted) {
    muted_ = muted;
    calls_.push_back(muted ? "SetMuted true" : "SetMuted false");
}

void ScriptedAdNetwork::CreateBanner(const std::string& adUnitId, AdViewPosition position) {
    bannerPosition_ = position;
    // The position is logged as its enum number, so an expected log line must contain that number,
    // not the name.
    calls_.push_back("CreateBanner " + adUnitId + " " + std::to_string(static_cast<int>(position)));
}

void ScriptedAdNetwork::UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) {
    bannerPosition_ = position;
    calls_.push_back("UpdateBannerPosition " + adUnitId + " " +
                     std::to_string(static_cast<int>(position)));
}

void ScriptedAdNetwork::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                                const std::string& value) {
    // Extras are stored by key alone, not per ad unit: a second value for a key replaces the
    // first, while the log keeps both calls.
    bannerExtras_[key] = value;
    calls_.push_back("SetBannerExtraParameter " + adUnitId + " " + key + " " + value);
}

void ScriptedAdNetwork::ShowBanner(const std::string& adUnitId) {
    bannerShown_ = true;
    calls_.push_back("ShowBanner " + adUnitId);
}

void ScriptedAdNetwork::HideBanner(const std::string& adUnitId) {
    bannerShown_ = false;
    calls_.push_back("HideBanner " + adUnitId);
}

void ScriptedAdNetwork::LoadInterstitial(const std::string& adUnitId) {
    calls_.push_back("LoadInterstitial " + adUnitId);
}

bool ScriptedAdNetwork::IsInterstitialReady(const std::string&) {
    // The ad unit id is ignored; one flag answers for all interstitial units.
    return interstitialReady_;
}

void ScriptedAdNetwork::ShowInterstitial(const std::string& adUnitId) {
    // Readiness is not checked here: a show without a ready ad is logged just the same.
    interstitialReady_ = false;
    calls_.push_back("ShowInterstitial " + adUnitId);
}

void ScriptedAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    calls_.push_back("LoadRewardedAd " + adUnitId);
}

bool ScriptedAdNetwork::IsRewardedAdReady(const std::string&) {
    return rewardedReady_;
}

void ScriptedAdNetwork::ShowRewardedAd(const std::string& adUnitId) {
    rewardedReady_ = false;
    calls_.push_back("ShowRewardedAd " + adUnitId);
}

void ScriptedAdNetwork::Fire(AdNotice notice, const std::string& adUnitId, int errorCode,
                             const std::string& message) {
    // Set before delivery, so a listener that asks IsInitialized() while handling the notice
    // already gets true.
    if (notice == AdNotice::SdkInitialized) initialized_ = true;
    Deliver({notice, adUnitId, errorCode, message});
}

int ScriptedAdNetwork::CountCalls(const std::string& call) const {
    // Compares whole entries: "ShowBanner" does not match a logged "ShowBanner b1".
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

}  // namespace engine
