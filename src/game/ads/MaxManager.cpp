/*
 * Turns show requests and ad network notifications into one answer per request. Init subscribes
 * and starts the network; its SdkInitialized notice leads to LoadAds, and later notices drive
 * reloading, sound, time and analytics. A full-screen request stores its callback, passes through
 * the optional loading overlay and is answered from OnNotification when the ad closes or fails, or
 * at once when no ad can be shown. Request numbers tie a delayed overlay to its own request.
 */
#include "game/ads/MaxManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "game/ads/CanvasDetechBanner.h"
#include "game/core/AnalyticsEvent.h"
#include "game/core/AnalyticsService.h"
#include "game/core/AttributionToken.h"
#include "game/core/EventDispatcher.h"

namespace game {

using engine::AdNotice;

engine::AdViewPosition MaxManager::ToSdkPosition(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return engine::AdViewPosition::TopCenter;
        case BannerPosition::Bottom:
            return engine::AdViewPosition::BottomCenter;
        case BannerPosition::TopLeft:
            return engine::AdViewPosition::TopLeft;
        case BannerPosition::TopRight:
            return engine::AdViewPosition::TopRight;
        case BannerPosition::BottomLeft:
            return engine::AdViewPosition::BottomLeft;
        case BannerPosition::BottomRight:
            return engine::AdViewPosition::BottomRight;
        default:
            return engine::AdViewPosition::BottomCenter;
    }
}

double MaxManager::RetryDelaySeconds(int retryAttempt) {
    return std::pow(2.0, std::min(6, std::max(0, retryAttempt)));
}

engine::AdNetwork* MaxManager::Net() const {
    // Only the addresses are compared, so a network that is no longer bound is never called
    // through the old pointer.
    return network_ && network_ == engine::AdNetwork::Bound() ? network_ : nullptr;
}

void MaxManager::Init(const ApiInfor& settings) {
    mApiInfor = settings;
    bannerID = settings.BannerId;
    interstitialID = settings.InterstitialId;
    rewardID = settings.RewardId;

    // A repeated Init drops the earlier subscription first; otherwise every notice from the same
    // network would be handled twice.
    if (Net() && subscription_) network_->Unsubscribe(subscription_);
    subscription_ = 0;
    network_ = engine::AdNetwork::Bound();
    if (!network_) {
        engine::Log::Warning("MaxManager: no ad network; ads are off");
        return;
    }
    // Subscribing comes before Initialize, so SdkInitialized, which starts all loading, is heard
    // even if it is raised during that call.
    subscription_ =
        network_->Subscribe([this](const engine::AdNotification& n) { OnNotification(n); });
    network_->SetSdkKey(settings.AdSdkKey);
    network_->Initialize();
}

void MaxManager::OnDestroy() {
    // The time scale is global and outlives this component, so a stop still in force is undone
    // before the component goes.
    if (timeStopped_) FullScreenDown();
    if (engine::AdNetwork* net = Net(); net && subscription_) net->Unsubscribe(subscription_);
    subscription_ = 0;
    network_ = nullptr;
}

void MaxManager::LoadAds() {
    engine::AdNetwork* net = Net();
    if (!net) return;
    if (mApiInfor.IsUseBanner) {
        net->CreateBanner(bannerID, ToSdkPosition(mBannerPosition));
        // A banner asked for before the network was up shows once it exists.
        if (bannerWanted_) net->ShowBanner(bannerID);
    }
    if (mApiInfor.IsUseInterstitial) LoadInterstitial();
    if (mApiInfor.IsUseReward) LoadRewarded();
}

void MaxManager::LoadInterstitial() {
    if (engine::AdNetwork* net = Net()) net->LoadInterstitial(interstitialID);
}

void MaxManager::LoadRewarded() {
    if (engine::AdNetwork* net = Net()) net->LoadRewardedAd(rewardID);
}

void MaxManager::Answer(AdAnswer& pending, bool value) {
    // Taken out first: the answer may start a new request, which sets the pending one anew.
    AdAnswer answer = std::move(pending);
    // A moved-from std::function has an unspecified state. Emptying it makes the checks for a
    // pending request reliable and keeps a second notice from answering again.
    pending = nullptr;
    if (answer) answer(value);
}

void MaxManager::FullScreenUp(bool stopTime) {
    engine::AudioMixer::SetListenerVolume(0.0f);
    // A second stop must not save the scale again: it would record the 0 set by the first one, and
    // the game would stay frozen after the ad.
    if (!stopTime || timeStopped_) return;
    timeStopped_ = true;
    timeScaleBefore_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
}

void MaxManager::FullScreenDown() {
    engine::AudioMixer::SetListenerVolume(1.0f);
    if (!timeStopped_) return;
    timeStopped_ = false;
    if (engine::Time::timeScale() == 0.0f) engine::Time::SetTimeScale(timeScaleBefore_);
}

// --- banner --------------------------------------------------------------------------------

void MaxManager::ShowAdsBanner(BannerPosition position) {
    // The position and the wish are stored before the network check, so LoadAds can use them when
    // the network comes up later.
    mBannerPosition = position;
    bannerWanted_ = true;
    engine::AdNetwork* net = Net();
    if (!net) return;
    net->UpdateBannerPosition(bannerID, ToSdkPosition(position));
    net->SetBannerExtraParameter(bannerID, "force_banner", "true");
    net->ShowBanner(bannerID);
    engine::Log::Info("ShowAdsBanner " + bannerID);
}

void MaxManager::HideAdsBanner() {
    CanvasDetechBanner::Announce(this, false);
    bannerWanted_ = false;
    engine::AdNetwork* net = Net();
    if (!net) return;
    net->HideBanner(bannerID);
    engine::Log::Info("HideAdsBanner " + bannerID);
}

// --- interstitial ----------------------------------------------------------------------------

bool MaxManager::PassesInterval() {
    if (!startAds) {
        startAds = true;
        return true;
    }
    // With an interval of 30 and the last ad displayed at 100, a test at 125 fails and one at 130
    // passes.
    return engine::Time::time() - _lastTimeShowInterstitial >=
           static_cast<double>(mApiInfor.InterstitialInterval);
}

bool MaxManager::IsInterstitialAvailable() {
    engine::AdNetwork* net = Net();
    // PassesInterval has a side effect, so it is tested last: the free first pass is spent only
    // when an interstitial is actually ready.
    return !interstitialID.empty() && net && net->IsInterstitialReady(interstitialID) &&
           PassesInterval();
}

void MaxManager::ShowAdsInterstitial(AdAnswer callback) {
    // Only one request is pending at a time; the one it replaces still gets its answer (after
    // the new one is in place, so a request made inside that answer replaces this one in turn).
    AdAnswer replaced = std::exchange(mInterstitialAdCallback, std::move(callback));
    // If request 5 replaces an older one and that one's answer starts request 6, the nested call
    // has already answered request 5 with false. The number no longer matches, and request 5 stops
    // here.
    const int request = ++interstitialRequest_;
    if (replaced) {
        replaced(false);
        if (request != interstitialRequest_) return;
    }
    if (IsInterstitialAvailable()) {
        engine::Ref<MaxManager> self(this);
        // The overlay may run this much later, so it holds a Ref instead of a plain this and
        // checks again that the component, the request and the network are still there.
        auto show = [self, request] {
            MaxManager* m = self.get();
            if (!m || request != m->interstitialRequest_ || !m->mInterstitialAdCallback) return;
            engine::AdNetwork* net = m->Net();
            if (!net) {
                Answer(m->mInterstitialAdCallback, false);
                return;
            }
            net->LoadInterstitial(m->interstitialID);
            net->ShowInterstitial(m->interstitialID);
        };
        if (showLoading)
            showLoading(show);
        else
            show();
        return;
    }
    // Reached when no interstitial is ready or the interval has not passed. The caller gets its
    // answer without waiting for the load that follows.
    Answer(mInterstitialAdCallback, false);
    LoadInterstitial();
}

engine::Routine MaxManager::RetryInterstitialLoad(double seconds) {
    // Real time is used so that the retry still comes while the time scale is 0.
    co_await engine::Wait::RealSeconds(seconds);
    LoadInterstitial();
}

// --- rewarded --------------------------------------------------------------------------------

bool MaxManager::IsRewardAdAvailable() {
    engine::AdNetwork* net = Net();
    return !rewardID.empty() && net && net->IsRewardedAdReady(rewardID);
}

void MaxManager::ShowAdsReward(AdAnswer callback) {
    AdAnswer replaced = std::exchange(mRewardedAdCallback, std::move(callback));
    const int request = ++rewardedRequest_;
    if (replaced) {
        replaced(false);
        if (request != rewardedRequest_) return;
    }
    // Cleared for each request, so a reward earned in an earlier video cannot count for this one.
    mHaveRewarded = false;
    if (IsRewardAdAvailable()) {
        engine::Ref<MaxManager> self(this);
        auto show = [self, request] {
            MaxManager* m = self.get();
            if (!m || request != m->rewardedRequest_ || !m->mRewardedAdCallback) return;
            engine::AdNetwork* net = m->Net();
            if (!net) {
                Answer(m->mRewardedAdCallback, false);
                return;
            }
            // Set before the next load is asked for, so that a failure of that load does not
            // answer the request whose video is about to play.
            m->rewardedOnScreen_ = true;
            net->LoadRewardedAd(m->rewardID);
            net->ShowRewardedAd(m->rewardID);
        };
        if (showLoading)
            showLoading(show);
        else
            show();
        return;
    }
    // Unlike the interstitial path, this one starts no load; rewarded loads come from LoadAds, the
    // show step and the notices.
    Answer(mRewardedAdCallback, false);
}

// --- notifications ---------------------------------------------------------------------------

void MaxManager::OnNotification(const engine::AdNotification& n) {
    switch (n.notice) {
        case AdNotice::SdkInitialized:
            if (engine::AdNetwork* net = Net()) net->SetMuted(mApiInfor.isMuted);
            LoadAds();
            break;

        case AdNotice::BannerLoadFailed:
            if (engine::AdNetwork* net = Net())
                net->CreateBanner(bannerID, ToSdkPosition(mBannerPosition));
            break;
        case AdNotice::BannerLoaded:
        case AdNotice::BannerClicked:
            break;

        case AdNotice::InterstitialDisplayed:
            // The interval runs from the moment the ad is displayed, not from when it closes.
            _lastTimeShowInterstitial = static_cast<float>(engine::Time::time());
            AnalyticsService::LogEvent(AnalyticsEvent::InterImpression);
            AnalyticsService::TrackAttributionEvent(AttributionToken::inter_impression);
            FullScreenUp(false);
            break;
        case AdNotice::InterstitialClicked:
            AnalyticsService::LogEvent(AnalyticsEvent::InterClick);
            AnalyticsService::TrackAttributionEvent(AttributionToken::inter_click);
            break;
        case AdNotice::InterstitialHidden:
            FullScreenDown();
            // Sound is restored before the answer, since the callback may go on with the game at
            // once.
            Answer(mInterstitialAdCallback, true);
            LoadInterstitial();
            break;
        case AdNotice::InterstitialDisplayFailed:
            LoadInterstitial();
            FullScreenDown();
            Answer(mInterstitialAdCallback, false);
            break;
        case AdNotice::InterstitialLoadFailed:
            // Counted up before the delay is computed, so the first failure waits 2 seconds, not
            // 1. A successful load sets the count back to 0.
            retryAttempt++;
            StartRoutine(RetryInterstitialLoad(RetryDelaySeconds(retryAttempt)));
            break;
        case AdNotice::InterstitialLoaded:
            retryAttempt = 0;
            break;

        case AdNotice::RewardedDisplayed:
            AnalyticsService::TrackAttributionEvent(AttributionToken::reward_impression);
            AnalyticsService::LogEvent(AnalyticsEvent::RewardImpression);
            AnalyticsService::RewardVideoImpression();
            // The game is silent and still while a rewarded video is up.
            FullScreenUp(true);
            LoadRewarded();
            break;
        case AdNotice::RewardedReceivedReward:
            AnalyticsService::TrackAttributionEvent(AttributionToken::reward_completed);
            AnalyticsService::LogEvent(AnalyticsEvent::RewardCompleted);
            // The reward is only noted here; the request is answered when the video closes, and a
            // video closed without this notice answers false.
            mHaveRewarded = true;
            break;
        case AdNotice::RewardedClicked:
            AnalyticsService::TrackAttributionEvent(AttributionToken::reward_click);
            AnalyticsService::LogEvent(AnalyticsEvent::RewardClick);
            break;
        case AdNotice::RewardedHidden:
            rewardedOnScreen_ = false;
            LoadRewarded();
            FullScreenDown();
            // The flag is passed by value, so a new request made inside the answer can clear it
            // without changing this result.
            Answer(mRewardedAdCallback, mHaveRewarded);
            break;
        case AdNotice::RewardedDisplayFailed:
            rewardedOnScreen_ = false;
            LoadRewarded();
            FullScreenDown();
            Answer(mRewardedAdCallback, false);
            break;
        case AdNotice::RewardedLoadFailed:
            LoadRewarded();
            // The failed load is the next ad's: the one on screen keeps its request.
            if (!rewardedOnScreen_) Answer(mRewardedAdCallback, false);
            break;
        case AdNotice::RewardedLoaded:
            break;
    }
}

}  // namespace game
