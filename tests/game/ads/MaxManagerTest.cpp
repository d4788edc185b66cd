// The ad manager against the scripted network: start-up, the banner, the interstitial interval
// and retries, the answers to rewarded requests, the sound and time while an ad is up, the
// analytics.
#include "game/ads/MaxManager.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/time/Time.h"
#include "game/core/AnalyticsService.h"
#include "game/core/AttributionToken.h"
#include "game/core/EventDispatcher.h"

namespace {

using engine::AdNotice;
using engine::AdViewPosition;
using engine::AnalyticsRecord;
using game::BannerPosition;
using game::MaxManager;
using Kind = AnalyticsRecord::Kind;

// Every answer a request got, so a test sees both its value and how often it came.
struct Answers {
    // In order of arrival. An empty list means the request is still waiting.
    std::vector<bool> got;
    // The callback holds a pointer to this object, which therefore has to live until the answer
    // has come.
    MaxManager::AdAnswer Callback() {
        return [this](bool v) { got.push_back(v); };
    }
};

// Runs a MaxManager against a scripted network that does nothing by itself: a test sets whether an
// ad is ready, makes a request, then fires the notices a real SDK would send. Results are read
// from the network's call list, the collected answers, the analytics, the mixer volume and the
// game time. The network must be in use before Init, and ads are loaded only after SdkInitialized.
class MaxManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::EventDispatcher::ClearAllListener();
        // The listener volume is global, and the tests expect it at 1 whenever no ad is up.
        engine::AudioMixer::Reset();
        engine::AdNetwork::Use(&ads);
        engine::Analytics::Use(&analytics);
        settings.AdSdkKey = "secret-sdk-key";
        settings.isMuted = true;
        settings.IsUseBanner = settings.IsUseInterstitial = settings.IsUseReward = true;
        settings.BannerId = "banner-1";
        settings.InterstitialId = "inter-1";
        settings.RewardId = "reward-1";
        // Added but not initialised, so a test can still change the settings or the network before
        // it calls Init.
        manager = &world.CreateObject("API").AddComponent<MaxManager>();
    }
    void TearDown() override {
        engine::AdNetwork::Use(nullptr);
        engine::Analytics::Use(nullptr);
        game::EventDispatcher::ClearAllListener();
        engine::AudioMixer::Reset();
    }

    // Init and the SDK's "initialised"; the start-up calls are cleared.
    void Start() {
        manager->Init(settings);
        ads.Fire(AdNotice::SdkInitialized);
        ads.ClearCalls();
        analytics.Clear();
    }
    // A loading overlay that stays up until the test closes it.
    void HoldLoadingOverlay() {
        // With no showLoading set, a ready ad is shown within the request itself. This hook opens
        // a gap between request and show, in which a test can let something go wrong.
        manager->showLoading = [this](std::function<void()> closed) {
            overlayClosed.push_back(std::move(closed));
        };
    }

    engine::LogCapture log;
    engine::World world;
    // Steps the world's frames without a window, which moves both game time and real time.
    engine::HeadlessRunner run{world};
    engine::ScriptedAdNetwork ads;
    engine::RecordingAnalytics analytics;
    game::ApiInfor settings;
    MaxManager* manager = nullptr;
    // One closer per overlay, in request order; calling it stands for the overlay closing.
    std::vector<std::function<void()>> overlayClosed;
};

TEST_F(MaxManagerTest, InitGivesTheKeyAndLoadsEachSwitchedOnAdOnceTheSdkIsUp) {
    manager->Init(settings);
    // Nothing is loaded yet: until the SDK reports that it is up, Init only hands over the key and
    // starts it.
    EXPECT_EQ(ads.calls(), (std::vector<std::string>{"SetSdkKey <set>", "Initialize"}));
    EXPECT_EQ(ads.sdkKey(), "secret-sdk-key");
    EXPECT_EQ(manager->interstitialID, "inter-1");
    EXPECT_FALSE(log.AnyContaining("secret-sdk-key")) << "the key is a secret";

    ads.ClearCalls();
    ads.Fire(AdNotice::SdkInitialized);
    EXPECT_EQ(ads.calls(),
              (std::vector<std::string>{"SetMuted true", "CreateBanner banner-1 7",
                                        "LoadInterstitial inter-1", "LoadRewardedAd reward-1"}));

    // Switched off: nothing of that kind is loaded.
    settings.IsUseBanner = settings.IsUseReward = false;
    settings.isMuted = false;
    manager->Init(settings);
    ads.ClearCalls();
    ads.Fire(AdNotice::SdkInitialized);
    EXPECT_EQ(ads.calls(),
              (std::vector<std::string>{"SetMuted false", "LoadInterstitial inter-1"}));
    // With two subscriptions each notice would be handled twice, giving double loads and double
    // analytics.
    EXPECT_EQ(ads.listenerCount(), 1) << "a second Init does not subscribe twice";
}

TEST_F(MaxManagerTest, WithoutANetworkEveryRequestIsAnsweredFalse) {
    // Taken away before Init, so the manager has no network from the start.
    engine::AdNetwork::Use(nullptr);
    manager->Init(settings);
    Answers inter, reward;
    manager->ShowAdsInterstitial(inter.Callback());
    manager->ShowAdsReward(reward.Callback());
    EXPECT_FALSE(manager->IsRewardAdAvailable());
    // Both answers arrive inside the request, so a caller waiting for one never hangs.
    EXPECT_EQ(inter.got, std::vector<bool>{false});
    EXPECT_EQ(reward.got, std::vector<bool>{false});
    // The fixture's own network, no longer in use, must not have been touched either.
    EXPECT_TRUE(ads.calls().empty());
}

TEST_F(MaxManagerTest, BannerPositionsMapToTheNetworksPositions) {
    Start();
    const struct {
        BannerPosition game;
        AdViewPosition sdk;
    } cases[] = {
        {BannerPosition::Top, AdViewPosition::TopCenter},
        {BannerPosition::Bottom, AdViewPosition::BottomCenter},
        {BannerPosition::TopLeft, AdViewPosition::TopLeft},
        {BannerPosition::TopRight, AdViewPosition::TopRight},
        {BannerPosition::BottomLeft, AdViewPosition::BottomLeft},
        {BannerPosition::BottomRight, AdViewPosition::BottomRight},
        {BannerPosition::Center, AdViewPosition::BottomCenter},
        {static_cast<BannerPosition>(42), AdViewPosition::BottomCenter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.game));
        ads.ClearCalls();
        log.Clear();
        manager->ShowAdsBanner(c.game);
        // The call list writes a position as its number, so the expected text is built from the
        // enum value.
        const std::string at = std::to_string(static_cast<int>(c.sdk));
        // The position is updated before the banner is shown, so it does not first appear in its
        // old place.
        EXPECT_EQ(ads.calls(),
                  (std::vector<std::string>{"UpdateBannerPosition banner-1 " + at,
                                            "SetBannerExtraParameter banner-1 force_banner true",
                                            "ShowBanner banner-1"}));
        // The game's own value is remembered, not the mapped one: after Center it holds Center
        // although the network was given BottomCenter.
        EXPECT_EQ(manager->mBannerPosition, c.game);
        EXPECT_TRUE(log.Has("ShowAdsBanner banner-1"));
    }
    // A failed banner load creates it again where it was last asked for.
    manager->ShowAdsBanner(BannerPosition::TopLeft);
    ads.ClearCalls();
    ads.Fire(AdNotice::BannerLoadFailed, "banner-1", engine::AdError::kNoFill);
    // The trailing 0 is the number of TopLeft, the last position asked for, and not the one used
    // at start-up.
    EXPECT_EQ(ads.calls(), std::vector<std::string>{"CreateBanner banner-1 0"});
}

TEST_F(MaxManagerTest, HidingTheBannerTellsTheBusItIsGone) {
    Start();
    std::vector<std::any> posted;
    // Registered before the banner is shown, so the single post found below proves that
    // ShowAdsBanner itself posts nothing and only the hiding does.
    game::EventDispatcher::RegisterListener(
        nullptr, game::EventID::BannerShowing, 1,
        [&](engine::Component*, const std::any& p) { posted.push_back(p); });
    manager->ShowAdsBanner(BannerPosition::Bottom);
    ads.ClearCalls();
    manager->HideAdsBanner();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(std::any_cast<bool>(posted[0]), false);
    EXPECT_EQ(ads.calls(), std::vector<std::string>{"HideBanner banner-1"});
    EXPECT_TRUE(log.Has("HideAdsBanner banner-1"));
}

TEST_F(MaxManagerTest, FirstInterstitialAtOnceTheNextSixtyGameSecondsAfterTheLastDisplay) {
    Start();
    Answers a;
    ads.SetInterstitialReady(true);
    manager->ShowAdsInterstitial(a.Callback());
    EXPECT_EQ(ads.CountCalls("ShowInterstitial inter-1"), 1) << "the first one needs no wait";
    EXPECT_TRUE(manager->startAds);

    // The interval counts from the display, not from the request.
    run.StepSeconds(10.0);
    const double displayedAt = engine::Time::time();
    ads.Fire(AdNotice::InterstitialDisplayed, "inter-1");
    ads.Fire(AdNotice::InterstitialHidden, "inter-1");
    EXPECT_EQ(a.got, std::vector<bool>{true});

    // A paused game: real time goes by, game time does not.
    ads.SetInterstitialReady(true);
    // With a time scale of 0 the 90 seconds count for nothing: the game time since the display is
    // still 0, well short of 60.
    world.time().timeScale = 0.0f;
    run.StepSeconds(90.0);
    world.time().timeScale = 1.0f;
    Answers early;
    ads.ClearCalls();
    manager->ShowAdsInterstitial(early.Callback());
    EXPECT_EQ(early.got, std::vector<bool>{false}) << "answered at once";
    // A request that comes too early still asks for a load, but shows nothing.
    EXPECT_EQ(ads.calls(), std::vector<std::string>{"LoadInterstitial inter-1"});

    // Stops at the first frame at or past 59.9 seconds, which is still below the limit of 60.
    run.StepUntil([&] { return engine::Time::time() - displayedAt >= 59.9; }, 100000);
    Answers stillEarly;
    manager->ShowAdsInterstitial(stillEarly.Callback());
    EXPECT_EQ(stillEarly.got, std::vector<bool>{false});

    // The limit itself is enough: the interval has passed at 60.0, not only after it. About 0.1
    // seconds are left, so 100 steps are plenty.
    run.StepUntil([&] { return engine::Time::time() - displayedAt >= 60.0; }, 100);
    Answers onTime;
    ads.ClearCalls();
    manager->ShowAdsInterstitial(onTime.Callback());
    EXPECT_EQ(ads.calls(),
              (std::vector<std::string>{"LoadInterstitial inter-1", "ShowInterstitial inter-1"}));
    // Unlike a refusal, a request that leads to an ad stays open until the ad is hidden.
    EXPECT_TRUE(onTime.got.empty()) << "answered when the ad closes";
}

TEST_F(MaxManagerTest, AnInterstitialThatIsNotReadyIsAnsweredFalseAndLoaded) {
    Start();
    Answers a;
    manager->ShowAdsInterstitial(a.Callback());
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_EQ(ads.calls(), std::vector<std::string>{"LoadInterstitial inter-1"});
    // startAds marks that the first interstitial has been shown. A request that found no ad leaves
    // it false, so the next one still needs no wait.
    EXPECT_FALSE(manager->startAds) << "no interval test without a ready ad";
}

TEST_F(MaxManagerTest, InterstitialLoadFailuresBackOffUpToSixtyFourSeconds) {
    Start();
    std::vector<double> waits;
    for (int i = 0; i < 7; ++i) {
        ads.Fire(AdNotice::InterstitialLoadFailed, "inter-1", engine::AdError::kNoFill);
        // Measured in unscaled time, the real seconds between the failure and the next load.
        const double failedAt = engine::Time::unscaledTime();
        const int before = ads.CountCalls("LoadInterstitial inter-1");
        // Each wait ends at the first new load call. The step limit only keeps the test from
        // running on if no retry comes.
        ASSERT_TRUE(run.StepUntil(
            [&] { return ads.CountCalls("LoadInterstitial inter-1") > before; }, 100 * 60));
        waits.push_back(engine::Time::unscaledTime() - failedAt);
    }
    // The wait is 2 to the power of the failure count, with the power held at 6: the third failure
    // waits 8 seconds, the sixth 64, and the seventh 64 again.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    // A retry can only happen on a frame, so it may come up to one frame later than the exact
    // wait.
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(waits[i], expected[i], 1.0 / 60.0 + 1e-9) << "retry " << i + 1;
    // The count goes on past 6; only the wait is capped.
    EXPECT_EQ(manager->retryAttempt, 7);

    // A load that succeeds starts the count again.
    ads.Fire(AdNotice::InterstitialLoaded, "inter-1");
    EXPECT_EQ(manager->retryAttempt, 0);
    // The first failure after a success waits 2 seconds again: no load after 1.9 seconds, exactly
    // one by 2.1.
    ads.Fire(AdNotice::InterstitialLoadFailed, "inter-1");
    const int before = ads.CountCalls("LoadInterstitial inter-1");
    run.StepSeconds(1.9);
    EXPECT_EQ(ads.CountCalls("LoadInterstitial inter-1"), before);
    run.StepSeconds(0.2);
    EXPECT_EQ(ads.CountCalls("LoadInterstitial inter-1"), before + 1);
}

TEST_F(MaxManagerTest, InterstitialEndsAnswerOnceAndRestoreTheSound) {
    const struct {
        const char* name;
        std::vector<AdNotice> script;
        bool answer;
    } cases[] = {
        {"closed", {AdNotice::InterstitialDisplayed, AdNotice::InterstitialHidden}, true},
        {"failed to display", {AdNotice::InterstitialDisplayFailed}, false},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes each request count as the first one. No game time passes between the cases, so the
        // second would otherwise be refused.
        manager->startAds = false;  // no interval in the way
        ads.SetInterstitialReady(true);
        Answers a;
        manager->ShowAdsInterstitial(a.Callback());
        // Drops the calls made by the request itself, so the load counted below comes from the end
        // of the ad.
        ads.ClearCalls();
        for (AdNotice n : c.script) {
            ads.Fire(n, "inter-1");
            if (n == AdNotice::InterstitialDisplayed) {
                EXPECT_EQ(engine::AudioMixer::listenerVolume(), 0.0f) << "silent while up";
                EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "an interstitial stops no time";
            }
        }
        EXPECT_EQ(engine::AudioMixer::listenerVolume(), 1.0f);
        EXPECT_EQ(a.got, std::vector<bool>{c.answer});
        EXPECT_EQ(ads.CountCalls("LoadInterstitial inter-1"), 1) << "the next one is loaded";
        // A late notification with nothing pending answers nobody.
        ads.Fire(AdNotice::InterstitialHidden, "inter-1");
        // The first notice used up the stored answer. Calling it again could pay or continue the
        // game twice.
        EXPECT_EQ(a.got.size(), 1u);
    }
}

TEST_F(MaxManagerTest, RewardedRequestsAreAnsweredByWhetherTheRewardCameBeforeTheClose) {
    // The reward notice only marks the request as earned, and the answer goes out on the hide. In
    // the last case a load failure for the following ad arrives in mid-play and must not end the
    // request that is showing.
    const struct {
        const char* name;
        std::vector<AdNotice> script;
        bool answer;
    } cases[] = {
        {"closed before the reward",
         {AdNotice::RewardedDisplayed, AdNotice::RewardedHidden},
         false},
        {"watched to the end",
         {AdNotice::RewardedDisplayed, AdNotice::RewardedReceivedReward, AdNotice::RewardedHidden},
         true},
        {"failed to display", {AdNotice::RewardedDisplayFailed}, false},
        {"the next ad fails to load while this one plays",
         {AdNotice::RewardedDisplayed, AdNotice::RewardedLoadFailed,
          AdNotice::RewardedReceivedReward, AdNotice::RewardedHidden},
         true},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ads.SetRewardedReady(true);
        ASSERT_TRUE(manager->IsRewardAdAvailable());
        Answers a;
        manager->ShowAdsReward(a.Callback());
        EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 1);
        // Plays the notices in the order given, which decides the answer: only a reward received
        // before the hide makes it true.
        for (AdNotice n : c.script) {
            ads.Fire(n, "reward-1");
            if (n == AdNotice::RewardedDisplayed) {
                EXPECT_EQ(engine::AudioMixer::listenerVolume(), 0.0f) << "silent while up";
            }
        }
        EXPECT_EQ(engine::AudioMixer::listenerVolume(), 1.0f);
        EXPECT_EQ(a.got, std::vector<bool>{c.answer});
        // A second hide for the same ad finds no pending request.
        ads.Fire(AdNotice::RewardedHidden, "reward-1");
        EXPECT_EQ(a.got.size(), 1u) << "exactly once";
        // Lets the show count of the next case start from zero.
        ads.ClearCalls();
    }
}

// The revive offer freezes the level and asks for a video: the time is back to the offer's 0
// when the answer comes, and the answer's own restart of the level stands.
TEST_F(MaxManagerTest, TheTimeIsRestoredBeforeTheAnswerWhichMaySetItsOwn) {
    Start();
    // The offer's freeze comes before the request, so 0 is the scale the manager has to come back
    // to, not 1.
    engine::Time::SetTimeScale(0.0f);
    ads.SetRewardedReady(true);
    // A value no time scale here takes, so an answer that never came cannot pass for a restored 0.
    float atTheAnswer = -1.0f;
    manager->ShowAdsReward([&](bool ok) {
        atTheAnswer = engine::Time::timeScale();
        // Changes the time from within the answer. If the manager restored the scale after
        // answering, this 1 would be overwritten with 0 and the revived level would stay frozen.
        if (ok) engine::Time::SetTimeScale(1.0f);  // revived
    });
    ads.Fire(AdNotice::RewardedDisplayed, "reward-1");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ads.Fire(AdNotice::RewardedReceivedReward, "reward-1");
    ads.Fire(AdNotice::RewardedHidden, "reward-1");
    EXPECT_EQ(atTheAnswer, 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // A late hide restores nothing more.
    ads.Fire(AdNotice::RewardedHidden, "reward-1");
    // Were the saved 0 put back a second time, the running level would stop.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MaxManagerTest, RewardedLoadFailureAnswersAPendingRequestFalse) {
    Start();
    // Keeps the request pending with the ad not yet on screen, the state in which a load failure
    // has to answer it.
    HoldLoadingOverlay();
    ads.SetRewardedReady(true);
    Answers a;
    manager->ShowAdsReward(a.Callback());
    ASSERT_EQ(overlayClosed.size(), 1u) << "the loading overlay comes first";
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 0);

    ads.Fire(AdNotice::RewardedLoadFailed, "reward-1", engine::AdError::kNetwork);
    // No ad is up that could still be hidden, so without this answer the caller would wait for
    // ever.
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_EQ(ads.CountCalls("LoadRewardedAd reward-1"), 1) << "loads again at once";
    // The overlay closes after its request was answered. Its callback has to notice this, or a
    // video would play that pays nobody.
    overlayClosed[0]();
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 0) << "nothing to show it for";
    EXPECT_EQ(a.got.size(), 1u);

    // Not ready at all: false at once, no overlay.
    ads.SetRewardedReady(false);
    Answers b;
    // An ad that is not ready is refused before the overlay step, so the number of overlays stays
    // at one.
    manager->ShowAdsReward(b.Callback());
    EXPECT_EQ(b.got, std::vector<bool>{false});
    EXPECT_EQ(overlayClosed.size(), 1u);
}

TEST_F(MaxManagerTest, AReplacedRequestIsStillAnsweredOnce) {
    Start();
    HoldLoadingOverlay();
    ads.SetRewardedReady(true);
    Answers first, second;
    manager->ShowAdsReward(first.Callback());
    // Only one rewarded request can be pending. The new one takes the place, and the old caller is
    // told false at once.
    manager->ShowAdsReward(second.Callback());
    EXPECT_EQ(first.got, std::vector<bool>{false}) << "replaced, not lost";
    EXPECT_TRUE(second.got.empty());
    ASSERT_EQ(overlayClosed.size(), 2u);
    // Each closer belongs to the request that opened it. The old one must not show the ad early on
    // behalf of the second request, whose own overlay is still up.
    overlayClosed[0]();  // the replaced request's overlay shows nothing
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 0);
    overlayClosed[1]();
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 1);
    ads.Fire(AdNotice::RewardedDisplayed, "reward-1");
    ads.Fire(AdNotice::RewardedReceivedReward, "reward-1");
    ads.Fire(AdNotice::RewardedHidden, "reward-1");
    EXPECT_EQ(first.got, std::vector<bool>{false});
    // The notices carry only the ad's ID, so the reward goes to the request pending at that time,
    // the second.
    EXPECT_EQ(second.got, std::vector<bool>{true});

    // The same for interstitials (no interval in the way of the second request).
    manager->mApiInfor.InterstitialInterval = 0;
    ads.SetInterstitialReady(true);
    Answers i1, i2;
    manager->ShowAdsInterstitial(i1.Callback());
    manager->ShowAdsInterstitial(i2.Callback());
    EXPECT_EQ(i1.got, std::vector<bool>{false});
    EXPECT_TRUE(i2.got.empty());
    ASSERT_EQ(overlayClosed.size(), 4u);
    // Closers 0 and 1 belonged to the rewarded requests, so 2 and 3 are the two interstitials. Of
    // these only 3 may show the ad.
    overlayClosed[2]();
    overlayClosed[3]();
    EXPECT_EQ(ads.CountCalls("ShowInterstitial inter-1"), 1);
    ads.Fire(AdNotice::InterstitialDisplayed, "inter-1");
    ads.Fire(AdNotice::InterstitialHidden, "inter-1");
    EXPECT_EQ(i1.got, std::vector<bool>{false});
    EXPECT_EQ(i2.got, std::vector<bool>{true});
}

TEST_F(MaxManagerTest, ARequestMadeInsideTheReplacedAnswerTakesOver) {
    Start();
    HoldLoadingOverlay();
    ads.SetRewardedReady(true);
    Answers second, third;
    // The first request makes a new one as soon as it is refused. The second request below
    // triggers this, so the third is made while the second is still being handled.
    manager->ShowAdsReward([&](bool v) {
        EXPECT_FALSE(v);
        manager->ShowAdsReward(third.Callback());
    });
    manager->ShowAdsReward(second.Callback());
    // The newest request wins, even against the one that set it off: the first answer runs, the
    // third request takes the place, and the second is answered false before its call returns.
    EXPECT_EQ(second.got, std::vector<bool>{false}) << "replaced by the one made in the answer";
    EXPECT_TRUE(third.got.empty());
    // All overlays close, yet only the one belonging to the third request may lead to a show.
    for (auto& closed : overlayClosed)
        closed();
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 1);
    ads.Fire(AdNotice::RewardedDisplayed, "reward-1");
    ads.Fire(AdNotice::RewardedHidden, "reward-1");
    // No reward was fired, so false is right here. That it arrives in third shows that the close
    // went to the surviving request.
    EXPECT_EQ(third.got, std::vector<bool>{false});
    EXPECT_EQ(second.got.size(), 1u);
}

TEST_F(MaxManagerTest, AdCallbacksRecordTheirAnalytics) {
    Start();
    // The reward ID names what the video is for. It ends up in the impression records below, as
    // the label Revive and in RV_ImpressionRevive.
    game::AnalyticsService::rewardIDIP = game::RewardID::Revive;
    // An expected analytics event that has a name only, without parameter or value.
    auto E = [](std::string name) {
        return AnalyticsRecord{Kind::Analytics, std::move(name), std::nullopt, ""};
    };
    // An expected attribution record, which carries a token in place of an event name.
    auto A = [](std::string token) {
        return AnalyticsRecord{Kind::Attribution, std::move(token), std::nullopt, ""};
    };
    // The comparison includes the order. Interstitial notices write the analytics event first and
    // the attribution after it, rewarded ones the other way round. The two hides write nothing.
    const struct {
        AdNotice notice;
        std::vector<AnalyticsRecord> records;
    } cases[] = {
        {AdNotice::InterstitialDisplayed,
         {E("Inter_Impression"), A(game::AttributionToken::inter_impression)}},
        {AdNotice::InterstitialClicked, {E("Inter_Click"), A(game::AttributionToken::inter_click)}},
        {AdNotice::RewardedDisplayed,
         {A(game::AttributionToken::reward_impression), E("Reward_Impression"),
          AnalyticsRecord{Kind::Analytics, "RewardVideoAd", "Impression", "Revive"},
          E("RV_ImpressionRevive")}},
        {AdNotice::RewardedReceivedReward,
         {A(game::AttributionToken::reward_completed), E("Reward_Completed")}},
        {AdNotice::RewardedClicked, {A(game::AttributionToken::reward_click), E("Reward_Click")}},
        {AdNotice::RewardedHidden, {}},
        {AdNotice::InterstitialHidden, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.notice)));
        analytics.Clear();
        // No request is pending and the ad ID matches none of the settings, so the records depend
        // on the notice alone.
        ads.Fire(c.notice, "x");
        EXPECT_EQ(analytics.records(), c.records);
    }
    // The reward ID is static and would otherwise stay at Revive for later tests.
    game::AnalyticsService::rewardIDIP = game::RewardID::X2Bonus;
}

// The whole path against the simulated network, headless: each policy's answers.
TEST_F(MaxManagerTest, WithTheSimulatedNetworkEachPolicyGivesItsAnswers) {
    // A cancelled video earns no reward, so its answer is false, while an interstitial only has to
    // be shown and closed, so the same policy gives true. With NoFill or Fail nothing is shown and
    // both answers are false.
    const struct {
        engine::AdPolicy policy;
        bool reward, interstitial;
    } cases[] = {
        {engine::AdPolicy::Reward, true, true},
        {engine::AdPolicy::Cancel, false, true},
        {engine::AdPolicy::NoFill, false, false},
        {engine::AdPolicy::Fail, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.policy)));
        // Each policy gets its own world and manager, so no interval, retry count or pending
        // request carries over to the next.
        engine::World w;
        engine::HeadlessRunner r(w);
        engine::SimulatedAdSettings s;
        s.policy = c.policy;
        engine::SimulatedAdNetwork network(w, s);
        engine::AdNetwork::Use(&network);
        auto& m = w.CreateObject("API").AddComponent<MaxManager>();
        m.Init(settings);
        // Time for the SDK to start and for the first loads to finish before anything is
        // requested.
        r.StepSeconds(2.0);
        Answers reward, inter;
        m.ShowAdsReward(reward.Callback());
        // Long enough for the whole video, so its answer is in and the sound is back before the
        // interstitial is requested.
        r.StepSeconds(8.0);
        m.ShowAdsInterstitial(inter.Callback());
        r.StepSeconds(8.0);
        EXPECT_EQ(reward.got, std::vector<bool>{c.reward});
        EXPECT_EQ(inter.got, std::vector<bool>{c.interstitial});
        // Holds for every policy, including those where no ad ever came up to silence the game.
        EXPECT_EQ(engine::AudioMixer::listenerVolume(), 1.0f);
        EXPECT_TRUE(network.muted()) << "the settings' mute flag";
        // The simulated network ends with this round of the loop, so the shared pointer goes back
        // to the fixture's network first.
        engine::AdNetwork::Use(&ads);
    }
}

}  // namespace
