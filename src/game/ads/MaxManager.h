#pragma once
// The ad manager: the one component that talks to the ad mediation network
// (engine::AdNetwork). It owns the three placements (banner, interstitial, rewarded video),
// loads them, shows them when the service facade asks, answers every request exactly once,
// retries failed interstitial loads with a growing delay, keeps the minimum interval between
// interstitials (game time), mutes the game's sound while a full-screen ad is up and stops its
// time while a rewarded video is up, and records the ad analytics.
//
// The time stop: when a rewarded video is displayed, the time scale is set to 0, so nothing in
// the level moves, counts down or ends under the video; when it closes or fails to display,
// before its request is answered, the time scale goes back to what it was before the video (0
// stays 0 under the pause page or the revive offer), unless something else set it while the
// video was up (a scene load), which is then left as it is. The answer may then set the time
// itself (a revive or a skip starts the level again). Interstitials leave the time alone: they
// come between a won level and the next scene, whose ending plays on under them.
//
// Created once by the facade on its own object and kept for the whole run.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/services/AdNetwork.h"
#include "game/ads/BannerPosition.h"
#include "game/core/ApiInfor.h"

namespace game {

class MaxManager : public engine::Component {
public:
    using AdAnswer = std::function<void(bool)>;

    std::string bannerID;
    std::string interstitialID;
    std::string rewardID;
    ApiInfor mApiInfor;
    AdAnswer mInterstitialAdCallback;
    AdAnswer mRewardedAdCallback;
    BannerPosition mBannerPosition = BannerPosition::Bottom;
    float _lastTimeShowInterstitial = 0.0f;
    bool startAds = false;
    int retryAttempt = 0;
    bool mHaveRewarded = false;

    // The loading overlay shown before a full-screen ad: called with the continuation to run
    // when the overlay closes. The facade binds its ShowLoading; unbound, the continuation runs
    // at once.
    std::function<void(std::function<void()>)> showLoading;

    void Init(const ApiInfor& settings);
    void ShowAdsBanner(BannerPosition position);
    void HideAdsBanner();
    // callback(true) once the interstitial was shown and closed, callback(false) when it was not
    // shown; exactly once either way.
    void ShowAdsInterstitial(AdAnswer callback);
    bool IsRewardAdAvailable();
    // callback(true) once the reward was granted before the ad closed, else callback(false);
    // exactly once.
    void ShowAdsReward(AdAnswer callback);

    // The network's position for a game position (Center and anything unknown: bottom centre).
    static engine::AdViewPosition ToSdkPosition(BannerPosition position);
    // Seconds before the retry after the n-th interstitial load failure in a row:
    // 2^min(6, n), so 2, 4, 8, 16, 32, 64, then 64.
    static double RetryDelaySeconds(int retryAttempt);
    // May an interstitial be shown now by the interval (game time)? The first test passes and
    // sets startAds.
    bool PassesInterval();
    // The network Init subscribed to (nullptr before Init, or when none was bound).
    engine::AdNetwork* network() const { return network_; }

protected:
    void OnDestroy() override;

private:
    // The network while it is still the bound one (a network unbound since Init is gone).
    engine::AdNetwork* Net() const;
    void OnNotification(const engine::AdNotification& n);
    void LoadAds();
    void LoadInterstitial();
    void LoadRewarded();
    bool IsInterstitialAvailable();
    // Takes the pending answer out and calls it (nothing when none is pending).
    static void Answer(AdAnswer& pending, bool value);
    engine::Routine RetryInterstitialLoad(double seconds);
    // The game's sound while a full-screen ad is up, and its time when stopTime (see above).
    void FullScreenUp(bool stopTime);
    void FullScreenDown();

    engine::AdNetwork* network_ = nullptr;
    int subscription_ = 0;
    // A rewarded ad has been handed to the network to show and has not closed yet.
    bool rewardedOnScreen_ = false;
    // A full-screen ad stopped the game's time; timeScaleBefore_ is what it was.
    bool timeStopped_ = false;
    float timeScaleBefore_ = 1.0f;
    // The banner was asked for and not hidden since (shown as soon as the network has it).
    bool bannerWanted_ = false;
    // Numbers of the latest requests: a loading overlay that closes for a request that has
    // been answered or replaced since shows nothing.
    int interstitialRequest_ = 0;
    int rewardedRequest_ = 0;
};

}  // namespace game
