#pragma once
// The ad network for tests: it records every call it gets, answers readiness as the test set
// it, and sends a notification only when the test fires one (Fire delivers at once, from the
// test, never from inside an operation of the network).
//
//   engine::ScriptedAdNetwork ads;
//   engine::AdNetwork::Use(&ads);
//   ... manager.Init(settings);
//   ads.Fire(engine::AdNotice::SdkInitialized);
//   ads.SetInterstitialReady(true);
//   ads.Fire(engine::AdNotice::InterstitialDisplayed, "inter-1");
//
// Showing a full-screen ad uses it up: the ready flag of that kind goes back to false, as a
// real network does, until the test sets it again.
#include <map>
#include <string>
#include <vector>

#include "engine/services/AdNetwork.h"

namespace engine {

class ScriptedAdNetwork : public AdNetwork {
public:
    void SetSdkKey(std::string_view key) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void SetMuted(bool muted) override;

    void CreateBanner(const std::string& adUnitId, AdViewPosition position) override;
    void UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId) override;

    // --- the script ------------------------------------------------------------------------
    void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
    void SetRewardedReady(bool ready) { rewardedReady_ = ready; }
    // Delivers a notification to every listener now. SdkInitialized also marks the network
    // initialised.
    void Fire(AdNotice notice, const std::string& adUnitId = {}, int errorCode = 0,
              const std::string& message = {});

    // Every call, in order, as "Operation" or "Operation arg1 arg2" (the SDK key is written
    // as "SetSdkKey <set>" or "SetSdkKey <empty>", never its value).
    const std::vector<std::string>& calls() const { return calls_; }
    int CountCalls(const std::string& call) const;
    void ClearCalls() { calls_.clear(); }

    bool muted() const { return muted_; }
    const std::string& sdkKey() const { return sdkKey_; }
    AdViewPosition bannerPosition() const { return bannerPosition_; }
    bool bannerShown() const { return bannerShown_; }
    const std::map<std::string, std::string>& bannerExtras() const { return bannerExtras_; }

private:
    std::vector<std::string> calls_;
    bool initialized_ = false;
    bool muted_ = false;
    std::string sdkKey_;
    bool interstitialReady_ = false;
    bool rewardedReady_ = false;
    AdViewPosition bannerPosition_ = AdViewPosition::BottomCenter;
    bool bannerShown_ = false;
    std::map<std::string, std::string> bannerExtras_;
};

}  // namespace engine
