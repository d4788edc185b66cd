// The simulated ad network: what each outcome policy sends, that notifications never come from
// inside a call, real time, the rates, the player closing the overlays, and the overlays' pixels.
#include "engine/services/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/EventPump.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/World.h"
#include "engine/time/HeadlessRunner.h"

namespace engine {
// gtest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of
// AdNotice; failed comparisons then show the notices by name.
inline void PrintTo(AdNotice n, std::ostream* os) {
    *os << ToString(n);
}
}  // namespace engine

namespace {

using engine::AdNotice;
using engine::AdOverlay;
using engine::AdPolicy;
using engine::AdViewPosition;
using engine::SimulatedAdNetwork;
using engine::SimulatedAdSettings;
using Notices = std::vector<AdNotice>;

// Subscribes to a network and keeps what it sends.
struct Recorder {
    // The subscription captures this, so a Recorder has to stay at one address for as long as it
    // is subscribed.
    explicit Recorder(engine::AdNetwork& n) : network(n) {
        id = n.Subscribe([this](const engine::AdNotification& x) { got.push_back(x); });
    }
    ~Recorder() { network.Unsubscribe(id); }
    Notices notices() const {
        Notices out;
        for (const auto& n : got)
            out.push_back(n.notice);
        return out;
    }
    // Held by reference and used again in the destructor, so the network has to outlive its
    // Recorder.
    engine::AdNetwork& network;
    int id = 0;
    std::vector<engine::AdNotification> got;
};

// A network with a recorder attached, already initialised when the constructor returns. The member
// order matters: the world comes first because the runner and the network are built on it, and rec
// comes last so that it unsubscribes while the network still exists.
struct Net {
    explicit Net(SimulatedAdSettings s = {}) : network(world, s), rec(network) {
        network.SetSdkKey("test-key");
        network.Initialize();
        // Gives the initialisation time to report, so each test begins with SdkInitialized already
        // recorded and clears it if it compares exact sequences.
        run.StepSeconds(1.0);
    }
    engine::World world;
    engine::HeadlessRunner run{world};
    SimulatedAdNetwork network;
    Recorder rec;
};

SimulatedAdSettings WithPolicy(AdPolicy p) {
    SimulatedAdSettings s;
    s.policy = p;
    return s;
}

TEST(AdNetworkTest, EachPolicyGivesItsSequenceOfNotifications) {
    // Cancel differs from Reward only in the missing reward; an interstitial has none to lose, so
    // its two sequences are equal. NoFill fails at the load, and then again at the show because
    // nothing is ready. Fail loads normally and goes wrong only when shown.
    const struct {
        AdPolicy policy;
        Notices rewarded;
        Notices interstitial;
    } cases[] = {
        {AdPolicy::Reward,
         {AdNotice::RewardedLoaded, AdNotice::RewardedDisplayed, AdNotice::RewardedReceivedReward,
          AdNotice::RewardedHidden},
         {AdNotice::InterstitialLoaded, AdNotice::InterstitialDisplayed,
          AdNotice::InterstitialHidden}},
        {AdPolicy::Cancel,
         {AdNotice::RewardedLoaded, AdNotice::RewardedDisplayed, AdNotice::RewardedHidden},
         {AdNotice::InterstitialLoaded, AdNotice::InterstitialDisplayed,
          AdNotice::InterstitialHidden}},
        {AdPolicy::NoFill,
         {AdNotice::RewardedLoadFailed, AdNotice::RewardedDisplayFailed},
         {AdNotice::InterstitialLoadFailed, AdNotice::InterstitialDisplayFailed}},
        {AdPolicy::Fail,
         {AdNotice::RewardedLoaded, AdNotice::RewardedDisplayFailed},
         {AdNotice::InterstitialLoaded, AdNotice::InterstitialDisplayFailed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.policy)));
        // A fresh network for each policy, so no loaded ad or late notification carries over into
        // the next case.
        Net n(WithPolicy(c.policy));
        EXPECT_EQ(n.rec.notices(), Notices{AdNotice::SdkInitialized});
        n.rec.got.clear();

        n.network.LoadRewardedAd("reward-1");
        n.run.StepSeconds(1.0);
        EXPECT_EQ(n.network.IsRewardedAdReady("reward-1"), c.policy != AdPolicy::NoFill);
        n.network.ShowRewardedAd("reward-1");
        // Ten seconds outlast the 5 s video, so the closing notification is in the record as well.
        n.run.StepSeconds(10.0);
        EXPECT_EQ(n.rec.notices(), c.rewarded);
        // Holds for Fail too: an ad whose display failed is also spent.
        EXPECT_FALSE(n.network.IsRewardedAdReady("reward-1")) << "a shown ad is used up";
        EXPECT_FALSE(n.network.fullScreenShowing());
        for (const auto& x : n.rec.got)
            EXPECT_EQ(x.adUnitId, "reward-1");

        n.rec.got.clear();
        n.network.LoadInterstitial("inter-1");
        n.run.StepSeconds(1.0);
        n.network.ShowInterstitial("inter-1");
        n.run.StepSeconds(10.0);
        EXPECT_EQ(n.rec.notices(), c.interstitial);
    }
}

TEST(AdNetworkTest, NotificationsNeverComeFromInsideTheCall) {
    SimulatedAdSettings s;
    // With no latency the load could be answered at once, which makes this the hardest case for
    // the rule that a call itself sends nothing.
    s.loadLatency = 0.0;
    Net n(s);
    n.rec.got.clear();
    n.network.LoadRewardedAd("reward-1");
    n.network.LoadInterstitial("");                  // fails: no ad unit id
    n.network.ShowInterstitial("inter-not-loaded");  // fails: nothing ready
    EXPECT_TRUE(n.rec.got.empty());
    // One frame is enough to deliver all three queued notifications.
    n.run.Step(1);
    // In the order they were caused.
    ASSERT_EQ(n.rec.notices(), (Notices{AdNotice::RewardedLoaded, AdNotice::InterstitialLoadFailed,
                                        AdNotice::InterstitialDisplayFailed}));
    EXPECT_EQ(n.rec.got[1].errorCode, engine::AdError::kInvalidAdUnit);
    EXPECT_EQ(n.rec.got[2].errorCode, engine::AdError::kNotReady);
}

TEST(AdNetworkTest, AdsRunOnRealTimeSoAPausedGameStillFinishesThem) {
    Net n;
    n.network.LoadRewardedAd("reward-1");
    n.run.StepSeconds(1.0);
    // Stops game time; an ad timed by it would stay on screen for good.
    n.world.time().timeScale = 0.0f;
    n.rec.got.clear();
    n.network.ShowRewardedAd("reward-1");
    // 4.9 s stays just short of the video's end, so neither the reward nor the hiding may have
    // come yet; the further second takes it to 5.9 s, past the end.
    n.run.StepSeconds(4.9);
    EXPECT_EQ(n.rec.notices(), Notices{AdNotice::RewardedDisplayed}) << "the video is 5 s long";
    n.run.StepSeconds(1.0);
    EXPECT_EQ(n.rec.notices(),
              (Notices{AdNotice::RewardedDisplayed, AdNotice::RewardedReceivedReward,
                       AdNotice::RewardedHidden}));
}

TEST(AdNetworkTest, FillAndFailureRatesAreDrawnRepeatablyFromTheSeed) {
    // Runs 200 load and show rounds from the given seed and returns one error code per load.
    // Seeding comes before the network is made, so both runs start from the same point in the
    // random sequence.
    auto outcomes = [](std::uint64_t seed) {
        engine::Random::Seed(seed);
        SimulatedAdSettings s;
        s.fillRate = 0.5;
        s.loadFailureRate = 0.2;
        s.loadLatency = 0.0;
        Net n(s);
        n.rec.got.clear();
        for (int i = 0; i < 200; ++i) {
            n.network.LoadInterstitial("inter-1");
            n.run.Step(1);
            n.network.ShowInterstitial("inter-1");  // uses a filled ad up: fails otherwise
            n.run.StepSeconds(3.5);
        }
        // Only the answers to loads are kept. The shows that fail for want of an ad also carry
        // codes and would be counted as extra load failures.
        std::vector<int> codes;
        for (const auto& x : n.rec.got)
            if (x.notice == AdNotice::InterstitialLoaded ||
                x.notice == AdNotice::InterstitialLoadFailed)
                codes.push_back(x.errorCode);
        return codes;
    };
    const std::vector<int> a = outcomes(7), b = outcomes(7);
    EXPECT_EQ(a, b);
    ASSERT_EQ(a.size(), 200u);
    const auto count = [&](int code) { return std::count(a.begin(), a.end(), code); };
    // 20 % network errors; of the rest half filled: about 40 and 80.
    EXPECT_NEAR(count(engine::AdError::kNetwork), 40, 20);
    // A successful load carries code 0, so this counts the fills: 200 loads less about 40 network
    // errors leave 160, half of them filled.
    EXPECT_NEAR(count(0), 80, 25);
    EXPECT_NEAR(count(engine::AdError::kNoFill), 80, 25);
    // The generator is shared by the whole process; reseeding keeps later tests from continuing
    // this test's sequence.
    engine::Random::Seed(engine::Random::kDefaultSeed);
}

TEST(AdNetworkTest, OutOfRangeSettingsAreClampedWithAWarning) {
    // Has to exist before the network, because the warnings are written while its constructor
    // clamps the settings.
    engine::LogCapture log;
    engine::World world;
    SimulatedAdSettings s;
    s.fillRate = 1.5;
    s.loadLatency = -1.0;
    SimulatedAdNetwork n(world, s);
    EXPECT_EQ(n.settings().fillRate, 1.0);
    EXPECT_EQ(n.settings().loadLatency, 0.0);
    EXPECT_TRUE(log.AnyContaining("fillRate"));
    EXPECT_TRUE(log.AnyContaining("loadLatency"));
}

// --- a window: the player closes the ads ---------------------------------------------------

class AdWindowTest : public ::testing::Test {
protected:
    static constexpr int kW = 320, kH = 180;
    void SetUp() override {
        backend = engine::SdlBackend::CreateOffscreen(kW, kH, &error);
        ASSERT_TRUE(backend) << error;
        system = std::make_unique<engine::RenderSystem>(world, *backend);
        SimulatedAdSettings s;
        // Hands the closing of full-screen ads to the player's clicks; without it the policy
        // decides how they end.
        s.windowed = true;
        network = std::make_unique<SimulatedAdNetwork>(world, s);
        rec = std::make_unique<Recorder>(*network);
        network->SetSdkKey("test-key");
        network->Initialize();
        run.StepSeconds(0.5);
        // Drops whatever the initialisation sent, so the tests compare only the notifications they
        // cause.
        rec->got.clear();
    }
    void TearDown() override {
        // The recorder's destructor calls Unsubscribe on the network, so it has to go first.
        rec.reset();
        network.reset();
    }
    // A click through the event pump, as SDL delivers it.
    bool Click(glm::vec2 p) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
        // Click reports true only if both the press and the release were taken.
        bool taken = engine::EventPump::Main().Dispatch(e);
        e.type = SDL_MOUSEBUTTONUP;
        // Dispatch stands on the left of && so that the release is sent even when the press was
        // not taken; the other way round, short-circuiting would skip it.
        taken = engine::EventPump::Main().Dispatch(e) && taken;
        return taken;
    }
    glm::vec2 Screen() const { return {kW, kH}; }
    // Renders a fresh picture first, so a change to an overlay shows without stepping the world.
    // Pixels are four bytes each in rows of kW: (160, 178) starts at byte (178 * 320 + 160) * 4 =
    // 228480. The fourth byte is left out of the result.
    std::array<int, 3> Pixel(int x, int y) {
        system->Render();
        auto px = backend->ReadPixels();
        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kW + x) * 4];
        return {p[0], p[1], p[2]};
    }

    engine::World world;
    engine::HeadlessRunner run{world};
    std::string error;
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::RenderSystem> system;
    std::unique_ptr<SimulatedAdNetwork> network;
    std::unique_ptr<Recorder> rec;
};

TEST_F(AdWindowTest, ClosingTheVideoBeforeTheEndGrantsNothing) {
    // Something under the ads that must not be reached while one is up.
    int under = 0;
    // Counts button releases only: for other events && stops before ++under. The comparison with 0
    // is there to turn the count into the true that marks the release as taken.
    const int handler = engine::EventPump::Main().AddHandler(
        [&](const SDL_Event& e) { return e.type == SDL_MOUSEBUTTONUP && ++under > 0; },
        engine::EventPump::kPriorityUi);

    network->LoadRewardedAd("reward-1");
    run.StepSeconds(1.0);
    network->ShowRewardedAd("reward-1");
    // One second past the end of the video: the reward has been sent by then, but the overlay
    // stays until it is closed.
    run.StepSeconds(6.0);
    ASSERT_TRUE(network->interactive());
    EXPECT_TRUE(network->fullScreenShowing()) << "waits for the player, not the policy";

    // A click on the video is a click on the ad.
    EXPECT_TRUE(Click(Screen() * 0.5f));
    run.Step(1);
    EXPECT_EQ(under, 0);
    EXPECT_EQ(rec->notices(),
              (Notices{AdNotice::RewardedLoaded, AdNotice::RewardedDisplayed,
                       AdNotice::RewardedReceivedReward, AdNotice::RewardedClicked}));

    // Second round: closed at 2 s of the 5 s video.
    rec->got.clear();
    // The next ad is loaded while the first is still on screen; closing the first must not use up
    // the second, which the readiness check below confirms.
    network->LoadRewardedAd("reward-1");
    run.StepSeconds(1.0);
    EXPECT_TRUE(Click(AdOverlay::CloseButtonRect(Screen(), engine::AdScreen::Rewarded).center()));
    run.Step(1);
    EXPECT_FALSE(network->fullScreenShowing());
    ASSERT_TRUE(network->IsRewardedAdReady("reward-1"));
    rec->got.clear();
    network->ShowRewardedAd("reward-1");
    run.StepSeconds(2.0);
    EXPECT_EQ(network->overlayState().screen, engine::AdScreen::Rewarded);
    // 2 s of the 5 s video have played, which leaves 3.
    EXPECT_EQ(AdOverlay::CountdownText(network->overlayState()), "Reward in 3");
    EXPECT_TRUE(Click(AdOverlay::CloseButtonRect(Screen(), engine::AdScreen::Rewarded).center()));
    // Runs well past the moment the video would have ended, to show that the reward is not granted
    // late.
    run.StepSeconds(10.0);
    EXPECT_EQ(rec->notices(), (Notices{AdNotice::RewardedDisplayed, AdNotice::RewardedHidden}));
    EXPECT_EQ(under, 0);

    // With nothing on screen, clicks go through.
    EXPECT_FALSE(Click(Screen() * 0.5f));
    // The handler took the release but not the press, so Click returned false although the count
    // went up.
    EXPECT_EQ(under, 1);
    // The pump is shared by the process while the handler refers to a local variable, so it must
    // not stay registered after the test.
    engine::EventPump::Main().RemoveHandler(handler);
}

TEST_F(AdWindowTest, TheInterstitialCardClosesWithItsButtonOnly) {
    network->LoadInterstitial("inter-1");
    run.StepSeconds(1.0);
    network->ShowInterstitial("inter-1");
    // The card is still up after 4 s and takes the clicks below: no timer closes it here.
    run.StepSeconds(4.0);
    rec->got.clear();
    EXPECT_TRUE(Click({2, 2})) << "the dimmed screen around the card is taken";
    EXPECT_TRUE(Click(AdOverlay::CardRect(Screen()).center()));
    run.Step(1);
    // A single notice for two clicks: the one beside the card was swallowed without counting as a
    // click on the ad.
    EXPECT_EQ(rec->notices(), Notices{AdNotice::InterstitialClicked});
    EXPECT_TRUE(
        Click(AdOverlay::CloseButtonRect(Screen(), engine::AdScreen::Interstitial).center()));
    run.Step(1);
    EXPECT_EQ(rec->notices(),
              (Notices{AdNotice::InterstitialClicked, AdNotice::InterstitialHidden}));
    // The card is gone from the picture.
    EXPECT_EQ(Pixel(kW / 2, kH / 2), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(AdWindowTest, TheBannerIsDrawnAtTheTopOrTheBottomAndTakesItsClicks) {
    const std::array<int, 3> banner{AdOverlay::kBannerColor.r8(), AdOverlay::kBannerColor.g8(),
                                    AdOverlay::kBannerColor.b8()};
    const std::array<int, 3> black{0, 0, 0};
    network->CreateBanner("banner-1", AdViewPosition::TopCenter);
    run.StepSeconds(1.0);
    EXPECT_EQ(Pixel(kW / 2, 1), black) << "hidden until shown";
    network->ShowBanner("banner-1");
    run.Step(1);
    EXPECT_EQ(Pixel(kW / 2, 1), banner);
    EXPECT_EQ(Pixel(kW / 2, kH - 2), black);
    EXPECT_EQ(Pixel(kW / 2, kH / 2), black);

    // No step is needed before the checks, because Pixel renders anew and the new position applies
    // to the next picture.
    network->UpdateBannerPosition("banner-1", AdViewPosition::BottomCenter);
    EXPECT_EQ(Pixel(kW / 2, kH - 2), banner);
    EXPECT_EQ(Pixel(kW / 2, 1), black);

    rec->got.clear();
    EXPECT_TRUE(Click({kW / 2.0f, kH - 2.0f}));
    // The strip the banner has left no longer takes clicks; only its present place does.
    EXPECT_FALSE(Click({kW / 2.0f, 2.0f}));
    run.Step(1);
    EXPECT_EQ(rec->notices(), Notices{AdNotice::BannerClicked});

    network->HideBanner("banner-1");
    EXPECT_EQ(Pixel(kW / 2, kH - 2), black);
}

}  // namespace
