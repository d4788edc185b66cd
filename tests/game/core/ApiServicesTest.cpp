// The facade's ad and device operations: rewarded video, interstitial, banner, loading overlay,
// haptics, review, installed apps, and its small helpers.
#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "ApiTestWorld.h"
#include "engine/base/Random.h"
#include "engine/services/Haptics.h"
#include "engine/services/InstalledApps.h"
#include "engine/services/ReviewFlow.h"
#include "engine/time/Time.h"
#include "game/ads/MaxManager.h"
#include "game/core/GameConfig.h"

namespace game {
namespace {

using engine::AdNotice;

// Callbacks and posted events go into the one list, events, so a test can check their order
// relative to each other and not just that they happened.
class ApiServicesTest : public testing_support::ApiTestWorld {
protected:
    void SetUp() override {
        ApiTestWorld::SetUp();
        EventDispatcher::RegisterListener(
            nullptr, EventID::UpdateData, 1,
            [this](engine::Component*, const std::any&) { events.push_back("UpdateData"); });
        EventDispatcher::RegisterListener(
            nullptr, EventID::BannerShowing, 2, [this](engine::Component*, const std::any& p) {
                // any_cast throws when the payload is not exactly a bool, so a changed payload
                // type shows up as a failing test.
                events.push_back(std::any_cast<bool>(p) ? "BannerShowing true"
                                                        : "BannerShowing false");
            });
    }

    // The facade with the overlay object and ad settings, started, its ads ready to load.
    API& Started(const std::function<void(API&)>& more = {}) {
        auto& overlay = world.CreateObject("Loading");
        loading = &overlay;
        // The caller's changes run last, after AdSettings has filled the record, so a test can
        // override single settings such as TimeLoading.
        return StartedApi([&](API& api) {
            api.AndroidApiInfor = AdSettings();
            api.loadingObj = &overlay;
            if (more) more(api);
        });
    }

    // The returned callback keeps the bare pointer to the name, so pass a literal or text that
    // lives as long as the callback may be called.
    std::function<void(bool)> Recorder(const char* who) {
        return [this, who](bool ok) {
            events.push_back(std::string(who) + (ok ? " true" : " false"));
        };
    }

    // Refers to the overlay of the latest Started call; tests that start several facades destroy
    // this one before they start the next.
    engine::Ref<engine::GameObject> loading;
    std::vector<std::string> events;
};

// Each case breaks just one of the two conditions, online and loaded, so that neither check can
// hide the other.
TEST_F(ApiServicesTest, RewardedVideoUnavailableOrOfflineAnswersFalseAtOnceWithTheToast) {
    API& api = Started();
    struct Case {
        const char* name;
        bool online;
        bool ready;
    };
    for (Case c : {Case{"offline", false, true}, Case{"nothing loaded", true, false}}) {
        events.clear();
        // Emptied for each case, or the second could pass on the toast left by the first.
        toastText->text.clear();
        engine::Reachability::SetReachable(c.online);
        ads.SetRewardedReady(c.ready);
        EXPECT_EQ(api.IsRewardLoaded(), false) << c.name;
        api.ShowReward(Recorder("caller"));
        // The answer has to be there before a frame has run; the toast text is read only after one
        // step.
        EXPECT_EQ(events, (std::vector<std::string>{"caller false"})) << c.name;
        run.Step(1);
        EXPECT_EQ(toastText->text, "Video Ads are unavailable at the moment") << c.name;
        EXPECT_EQ(API::rewardCount(), 0) << c.name;
        EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 0) << c.name;
        EXPECT_EQ(events.size(), 1u) << c.name << ": no UpdateData";
    }
}

// Starts from a stored count of 4. The callback must already see 5, and UpdateData comes after it,
// so listeners refresh when both the count and the caller's own changes are in place.
TEST_F(ApiServicesTest, AWatchedVideoCountsOnceAndPostsUpdateDataAfterTheCallersCallback) {
    API& api = Started();
    store->SetInt("rewardCount", 4);
    ads.SetRewardedReady(true);
    ASSERT_TRUE(api.IsRewardLoaded());
    api.ShowReward([this](bool ok) {
        events.push_back(std::string("caller ") + (ok ? "true" : "false") + " at count " +
                         std::to_string(API::rewardCount()));
    });
    // The loading overlay stays up for TimeLoading (0.5 s) before the video.
    EXPECT_TRUE(loading->activeSelf());
    // Twenty steps fall short of the 0.5 s and the next twenty go past it, which brackets the
    // moment when the overlay closes and the video is shown.
    run.Step(20);
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 0);
    run.Step(20);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 1);
    ads.Fire(AdNotice::RewardedDisplayed, "reward-1");
    ads.Fire(AdNotice::RewardedReceivedReward, "reward-1");
    // Earning the reward does not answer the caller yet; the answer waits until the video is
    // hidden.
    EXPECT_TRUE(events.empty());
    ads.Fire(AdNotice::RewardedHidden, "reward-1");
    EXPECT_EQ(events, (std::vector<std::string>{"caller true at count 5", "UpdateData"}));
    EXPECT_EQ(API::rewardCount(), 5);
    EXPECT_EQ(store->GetInt("rewardCount"), 5);
    // The stored callback is dropped once it has been answered, so a later notice cannot call it
    // again.
    EXPECT_FALSE(api.onRewardSuccess);

    // Closed before the reward: false, nothing counted, no UpdateData.
    events.clear();
    ads.SetRewardedReady(true);
    api.ShowReward(Recorder("early"));
    run.Step(40);
    ads.Fire(AdNotice::RewardedDisplayed, "reward-1");
    ads.Fire(AdNotice::RewardedHidden, "reward-1");
    EXPECT_EQ(events, (std::vector<std::string>{"early false"}));
    EXPECT_EQ(API::rewardCount(), 5);
}

// The replaced request is answered false at once, before a video is shown. The single video that
// follows answers only the second request, so the count goes up by one and not by two.
TEST_F(ApiServicesTest, ASecondRewardRequestNeverTakesTheAnswerOfTheFirst) {
    API& api = Started();
    ads.SetRewardedReady(true);
    api.ShowReward(Recorder("first"));
    api.ShowReward(Recorder("second"));  // replaces the pending one in the ad manager
    EXPECT_EQ(events, (std::vector<std::string>{"first false"}));
    run.Step(40);
    ads.Fire(AdNotice::RewardedDisplayed, "reward-1");
    ads.Fire(AdNotice::RewardedReceivedReward, "reward-1");
    ads.Fire(AdNotice::RewardedHidden, "reward-1");
    EXPECT_EQ(events, (std::vector<std::string>{"first false", "second true", "UpdateData"}));
    EXPECT_EQ(API::rewardCount(), 1);
}

// When interstitials are switched off or the device is offline, the callback must still come, with
// false, so that a caller waiting for it can go on. The last part is the normal path, answered
// true only when the ad is hidden.
TEST_F(ApiServicesTest, InterstitialsAreAskedForOnlyWhenOnAndOnlineElseFalseAtOnce) {
    struct Case {
        const char* name;
        bool useInterstitial;
        bool online;
    };
    for (Case c : {Case{"switched off", false, true}, Case{"offline", true, false}}) {
        API& api =
            Started([&](API& a) { a.AndroidApiInfor.IsUseInterstitial = c.useInterstitial; });
        events.clear();
        ads.SetInterstitialReady(true);
        engine::Reachability::SetReachable(c.online);
        api.ShowFull(Recorder("closed"));
        EXPECT_EQ(events, (std::vector<std::string>{"closed false"})) << c.name;
        // Runs longer than the loading overlay lasts, so a show that was merely delayed would be
        // caught here.
        run.Step(60);
        EXPECT_EQ(ads.CountCalls("ShowInterstitial inter-1"), 0) << c.name;
        engine::Reachability::SetReachable(true);
        // The facade and overlay of this round go before the next Started call creates new ones,
        // and the device is back online by then.
        world.Destroy(api.gameObject());
        world.Destroy(*loading);
        run.Step(1);
    }
    // On and online: the ad manager shows it and answers when it closes.
    API& api = Started();
    events.clear();
    ads.SetInterstitialReady(true);
    api.ShowFull(Recorder("closed"));
    EXPECT_TRUE(events.empty());
    run.Step(40);
    EXPECT_EQ(ads.CountCalls("ShowInterstitial inter-1"), 1);
    ads.Fire(AdNotice::InterstitialDisplayed, "inter-1");
    ads.Fire(AdNotice::InterstitialHidden, "inter-1");
    EXPECT_EQ(events, (std::vector<std::string>{"closed true"}));
}

// At the top, the in-game and the arena flag each cause a show of their own: both on gives two
// shows and two events, one on gives one, and the UI flag plays no part. At the bottom only the UI
// flag counts. With useBanner off, offline, or at another position nothing is shown or posted.
TEST_F(ApiServicesTest, BannerFollowsTheBannerRecordAndPostsBannerShowing) {
    struct Case {
        const char* name;
        BannerConfig config;
        bool online;
        BannerPosition position;
        int shows;
        const char* sdkPosition;
    };
    // The arguments are, in order, the in-game, UI, arena and overall switches, so the rows below
    // can be read as flag patterns.
    auto cfg = [](bool game, bool ui, bool arena, bool use) {
        BannerConfig b;
        b.inGameBanner = game;
        b.inUIBanner = ui;
        b.inArenaBanner = arena;
        b.useBanner = use;
        return b;
    };
    const Case cases[] = {
        {"top, arena only", cfg(false, false, true, true), true, BannerPosition::Top, 1, "1"},
        {"top, game and arena", cfg(true, false, true, true), true, BannerPosition::Top, 2, "1"},
        {"top, game only", cfg(true, true, false, true), true, BannerPosition::Top, 1, "1"},
        {"top, neither", cfg(false, true, false, true), true, BannerPosition::Top, 0, ""},
        {"bottom, ui", cfg(true, true, true, true), true, BannerPosition::Bottom, 1, "7"},
        {"bottom, no ui", cfg(true, false, true, true), true, BannerPosition::Bottom, 0, ""},
        {"banner off", cfg(true, true, true, false), true, BannerPosition::Top, 0, ""},
        {"offline", cfg(true, true, true, true), false, BannerPosition::Bottom, 0, ""},
        {"other position", cfg(true, true, true, true), true, BannerPosition::Center, 0, ""},
    };
    API& api = Started();
    for (const Case& c : cases) {
        api.bannerConfig = c.config;
        engine::Reachability::SetReachable(c.online);
        events.clear();
        // Calls add up in the scripted network, so they are cleared to make each count belong to
        // one case.
        ads.ClearCalls();
        api.ShowBanner(c.position);
        EXPECT_EQ(ads.CountCalls("ShowBanner banner-1"), c.shows) << c.name;
        EXPECT_EQ(static_cast<int>(events.size()), c.shows) << c.name;
        EXPECT_TRUE(std::all_of(events.begin(), events.end(), [](const std::string& e) {
            return e == "BannerShowing true";
        })) << c.name;
        // The position is checked only where a banner is expected; it must be sent once for each
        // show, as 1 for the top and 7 for the bottom.
        if (c.shows) {
            EXPECT_EQ(ads.CountCalls(std::string("UpdateBannerPosition banner-1 ") + c.sdkPosition),
                      c.shows)
                << c.name;
        }
    }
    engine::Reachability::SetReachable(true);
    events.clear();
    api.HideBanner();
    EXPECT_EQ(ads.CountCalls("HideBanner banner-1"), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"BannerShowing false"}));
}

// With TimeLoading at 1 s, 55 steps are too few and 65 are enough, even though the game's time
// scale is zero.
TEST_F(ApiServicesTest, LoadingOverlayRunsInRealTimeAndCallsBackEvenWithoutAnOverlay) {
    API& api = Started([](API& a) { a.AndroidApiInfor.TimeLoading = 1.0f; });
    engine::Time::SetTimeScale(0);  // a frozen level: real time goes on
    int closed = 0;
    api.ShowLoading([&] { closed++; });
    EXPECT_TRUE(loading->activeSelf());
    run.Step(55);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(loading->activeSelf());
    run.Step(10);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(loading->activeSelf());

    // Without an overlay object the wait stays the same length: the count is still 1 after 55
    // steps and becomes 2 within the next 10.
    api.loadingObj = nullptr;
    api.ShowLoading([&] { closed++; });
    run.Step(55);
    EXPECT_EQ(closed, 1);
    run.Step(10);
    EXPECT_EQ(closed, 2);
    // The time scale is global, so leaving it at zero would freeze scaled time for later tests.
    engine::Time::SetTimeScale(1);
}

class RecordingHaptics : public engine::Haptics {
public:
    void Play(engine::HapticPattern pattern) override { played.push_back(pattern); }
    std::vector<engine::HapticPattern> played;
};

// One id is installed, the id broken throws, and the rest are absent, which covers the three
// outcomes that the facade has to tell apart.
class ListedApps : public engine::InstalledApps {
public:
    bool IsInstalled(std::string_view id) const override {
        if (id == "broken") throw std::runtime_error(" package manager gone");
        return id == "com.example.other";
    }
};

// Holds on to the callback instead of answering, so the test decides when the review information
// arrives and whether it succeeded.
class ScriptedReview : public engine::ReviewFlow {
public:
    void RequestReviewInfo(InfoReady ready) override { pending = std::move(ready); }
    void LaunchReview(const engine::ReviewInfo& info) override {
        launched.push_back(info.storeLink);
    }
    InfoReady pending;
    std::vector<std::string> launched;
};

TEST_F(ApiServicesTest, DeviceServicesGoThroughTheirBindings) {
    // Debug lines have to be on here, because the exact log lines compared at the end are debug
    // output.
    API& api = Started([](API& a) { a.AndroidApiInfor.IsEnableDebug = true; });

    RecordingHaptics haptics;
    engine::Haptics::Use(&haptics);
    // The player's vibration setting is checked ahead of the service: with it off, the bound
    // recorder must receive nothing.
    GameConfig::SetUseVibrate(false);
    api.Vibrate(engine::HapticPattern::Failure);
    EXPECT_TRUE(haptics.played.empty());
    GameConfig::SetUseVibrate(true);
    api.Vibrate(engine::HapticPattern::MediumImpact);
    EXPECT_EQ(haptics.played, (std::vector{engine::HapticPattern::MediumImpact}));
    engine::Haptics::Use(nullptr);
    api.Vibrate(engine::HapticPattern::Failure);  // unbound: nothing, no crash

    ScriptedReview review;
    engine::ReviewFlow::Use(&review);
    api.RequestReview();
    ASSERT_TRUE(review.pending);
    // Empties pending before calling it, so the second round works only if RequestReview asks
    // again; calling an empty std::function would throw. A failed answer must not launch the
    // review, even though it carries a link.
    std::exchange(review.pending, nullptr)(false, {"ignored"});
    EXPECT_TRUE(review.launched.empty());
    api.RequestReview();
    std::exchange(review.pending, nullptr)(true, {"store/page"});
    EXPECT_EQ(review.launched, (std::vector<std::string>{"store/page"}));
    engine::ReviewFlow::Use(nullptr);
    api.RequestReview();

    ListedApps apps;
    engine::InstalledApps::Use(&apps);
    // Drops earlier lines, since the list below is compared as a whole and must hold just the two
    // lines of each query.
    log.Clear();
    EXPECT_TRUE(api.IsAppInstalled("com.example.other"));
    EXPECT_FALSE(api.IsAppInstalled("com.example.none"));
    // An exception from the service must end as false and a log line, not reach the caller. Its
    // text is appended directly after the word exception, which is why the thrown message begins
    // with a space.
    EXPECT_FALSE(api.IsAppInstalled("broken"));
    std::vector<std::string> lines;
    for (const auto& l : log.lines())
        lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Tag Zantik log  ********LaunchOtherApp com.example.other",
                         "Tag Zantik log **** exist com.example.other",
                         "Tag Zantik log  ********LaunchOtherApp com.example.none",
                         "Tag Zantik log ********* null com.example.none",
                         "Tag Zantik log  ********LaunchOtherApp broken",
                         "Tag Zantik log exception package manager gone",
                     }));
    engine::InstalledApps::Use(nullptr);
    EXPECT_FALSE(api.IsAppInstalled("com.example.other"));
}

// Runs both settings: the LaunchOtherApp line appears only with debug on, while the warning must
// appear in both rounds.
TEST_F(ApiServicesTest, TheAppRecordSwitchesDebugLinesButNeverWarningsOrErrors) {
    for (bool debug : {false, true}) {
        API& api = Started([&](API& a) { a.AndroidApiInfor.IsEnableDebug = debug; });
        EXPECT_EQ(API::DebugLinesOn(), debug);
        log.Clear();
        api.IsAppInstalled("com.example.none");
        API::WarningLog("a warning");
        EXPECT_EQ(log.AnyContaining("LaunchOtherApp"), debug);
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Tag Zantik log a warning"));
        world.Destroy(api.gameObject());
        world.Destroy(*loading);
        run.Step(1);
        // The switch is static and outlives the facade destroyed above, so it is turned on again
        // for whatever runs next.
        API::SetDebugLines(true);
    }
}

// The token is kept and handed to the listeners in full, but no part of it may appear in the log,
// whatever the debug setting prints around it.
TEST_F(ApiServicesTest, PushMessagingKeepsTheTokenAndTellsTheListenersWithoutLoggingIt) {
    std::vector<std::string> got;
    API::EventOnTokenReceived.push_back([&](const std::string& t) { got.push_back("token " + t); });
    API::EventOnMessageReceived.push_back([&](const std::string& m) { got.push_back("msg " + m); });
    API::ReceiveToken("tok-secret-77");
    API::ReceiveMessage("hello");
    EXPECT_EQ(API::MessagingToken, "tok-secret-77");
    EXPECT_EQ(got, (std::vector<std::string>{"token tok-secret-77", "msg hello"}));
    EXPECT_FALSE(log.AnyContaining("tok-secret"));
}

// Removes only carriage returns, wherever they stand, and keeps line feeds: the third input loses
// three characters, and its line break stays as a single line feed.
TEST(ApiHelpersTest, CorrectStringRemovesEveryCarriageReturn) {
    EXPECT_EQ(API::CorrectString(""), "");
    EXPECT_EQ(API::CorrectString("\r"), "");
    EXPECT_EQ(API::CorrectString("{\r\n\"a\": 1\r}\r"), "{\n\"a\": 1}");
    EXPECT_EQ(API::CorrectString("plain"), "plain");
}

// Stronger than a plain shuffle: no item may stay at its own index. The list starts as 0, 1, 2 and
// so on, so an item equal to its index has not moved. For size 2 the only valid result is 1, 0.
TEST(ApiHelpersTest, ShuffleMovesEveryItemAndKeepsThemAll) {
    engine::Random::Seed(7);
    for (int size : {2, 3, 5, 17}) {
        for (int round = 0; round < 200; round++) {
            std::vector<int> list(size);
            std::iota(list.begin(), list.end(), 0);
            API::Shuffle(list);
            for (int i = 0; i < size; i++)
                ASSERT_NE(list[i], i) << "size " << size;
            // Sorting must give back 0 to size - 1, which shows that no item was lost or doubled.
            std::vector<int> sorted = list;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < size; i++)
                ASSERT_EQ(sorted[i], i);
        }
    }
    // Lists of zero or one item cannot meet the rule that every item moves, so Shuffle has to
    // return and leave them as they are instead of trying forever.
    std::vector<std::string> empty, one{"only"};
    API::Shuffle(empty);
    API::Shuffle(one);
    EXPECT_EQ(one, (std::vector<std::string>{"only"}));
    // The generator is shared, so the default seed is put back for tests that rely on its
    // sequence.
    engine::Random::Seed(engine::Random::kDefaultSeed);
}

}  // namespace
}  // namespace game
