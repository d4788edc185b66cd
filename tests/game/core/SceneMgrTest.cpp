// Scene routing through the screen transition: cover, empty the bus, hide the banner, load,
// uncover.
#include "game/core/SceneMgr.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/EventDispatcher.h"
#include "game/core/TransitionFX.h"

namespace {

using engine::Component;
using engine::LogCapture;
using engine::LogLevel;
using engine::World;
using game::EventDispatcher;
using game::EventID;
using game::SceneMgr;
using game::TransitionFX;

// One frame at 60 per second, so a fade of 0.5 s takes 30 calls of Frame and one of 0.25 s takes
// 15.
constexpr double kFrame = 1.0 / 60;

// A scene's component listening on the bus, like the HUD.
class CoinText : public Component {
public:
    int updates = 0;
    void OnCoin(Component*, const std::any&) { updates++; }

protected:
    // Each scene built by the fixture adds one of these, so the listener count after a load shows
    // whether the old scene's listener was dropped.
    void Awake() override {
        EventDispatcher::RegisterListener(this, EventID::UpdateCoin, &CoinText::OnCoin);
    }
};

class SceneMgrTest : public ::testing::Test {
protected:
    // The bus, isLoading, fadeDone and the banner hook are static and outlive a World, so each
    // test puts them into a known state before it builds its first scene.
    void SetUp() override {
        EventDispatcher::ClearAllListener();
        SceneMgr::isLoading = false;
        TransitionFX::fadeDone = false;
        // The hook captures the fixture, which is why TearDown takes it back before the fixture is
        // gone.
        SceneMgr::SetBannerHider([this] { bannerHides++; });
        // Every scene has its transition object (the persistent one wins) and a bus listener.
        auto scene = [](World& w) {
            w.CreateObject("Transition").AddComponent<TransitionFX>();
            w.CreateObject("CoinText").AddComponent<CoinText>();
        };
        world.scenes().Add(0, "StartUp", scene);
        world.scenes().Add(1, "Home", scene);
        world.scenes().Add(2, "Level1", scene);
        // The build index is a key and not a position: 9 follows 2 with nothing between, and 42 is
        // free for the test of an unknown scene.
        world.scenes().Add(9, "StickClashModeScene", scene);
        world.AddSceneLoadedListener([this](int index) { loads.push_back(index); });
        world.LoadSceneNow(0);
        // Loading the start scene has just been recorded; dropping that entry leaves in loads
        // nothing but what the test itself causes.
        loads.clear();
    }
    // Runs while the members are still there. A hook left in place would point at a dead fixture
    // when the next load calls it.
    void TearDown() override {
        SceneMgr::SetBannerHider(nullptr);
        EventDispatcher::ClearAllListener();
        SceneMgr::isLoading = false;
    }

    // Runs frames until the active scene changes (at most maxFrames); returns the frames run.
    int FramesUntilLoad(int maxFrames) {
        // Compares the index with the one at the start, so loading the same scene again would go
        // unnoticed here.
        int start = world.activeSceneIndex();
        for (int i = 1; i <= maxFrames; i++) {
            world.Frame(kFrame);
            if (world.activeSceneIndex() != start) return i;
        }
        // No change within maxFrames gives -1, so a check for more than 0 fails on a load that
        // never came.
        return -1;
    }

    World world;
    LogCapture log;
    int bannerHides = 0;
    std::vector<int> loads;
};

TEST_F(SceneMgrTest, FullLoadPathCoversInRealTimeEvenWhenFrozen) {
    TransitionFX& fx = TransitionFX::Instance();
    fx.maskInDuration = 0.5f;    // 30 frames
    fx.maskOutDuration = 0.25f;  // 15 frames
    world.Frame(kFrame);
    // Scale 0 stops game time. The fade still has to advance below, since a level may be frozen
    // when the player leaves it.
    engine::Time::SetTimeScale(0.0f);  // a frozen level

    SceneMgr::LoadScene(1, "HomePage");
    EXPECT_TRUE(SceneMgr::isLoading);
    EXPECT_EQ(fx.state(), TransitionFX::kMaskIn);
    EXPECT_FALSE(TransitionFX::fadeDone);

    // 15 frames are 0.25 s, half of the 0.5 s cover, so the cover stands at about 0.5 and nothing
    // irreversible has happened yet.
    for (int i = 0; i < 15; i++)
        world.Frame(kFrame);
    EXPECT_NEAR(fx.cover(), 0.5f, 0.01f);
    EXPECT_TRUE(SceneMgr::isLoading);
    EXPECT_EQ(world.activeSceneIndex(), 0);
    EXPECT_TRUE(EventDispatcher::HasListener(EventID::UpdateCoin));  // not yet emptied
    EXPECT_EQ(bannerHides, 0);

    // The other 15 of the 30 frames. Finishing the cover, emptying the bus, hiding the banner and
    // loading all happen within that last frame, as the checks after it show.
    EXPECT_EQ(FramesUntilLoad(20), 15);
    EXPECT_TRUE(TransitionFX::fadeDone);
    EXPECT_FALSE(SceneMgr::isLoading);
    EXPECT_EQ(bannerHides, 1);
    EXPECT_EQ(loads, std::vector<int>{1});
    // The bus was emptied before the load: only the new scene's listener is there.
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateCoin), 1);
    // The transition survived, the new scene's copy removed itself, and it uncovers now.
    EXPECT_EQ(&TransitionFX::Instance(), &fx);
    EXPECT_EQ(fx.state(), TransitionFX::kMaskOut);
    // The cover is still full at the end of the loading frame; uncovering shows from the next
    // frame on.
    EXPECT_FLOAT_EQ(fx.cover(), 1.0f);
    // 8 of the 15 uncover frames leave 1 - 8/15, about 0.47.
    for (int i = 0; i < 8; i++)
        world.Frame(kFrame);
    EXPECT_NEAR(fx.cover(), 0.47f, 0.01f);
    // 16 frames are one more than the uncover needs, so the cover has to stop at exactly 0 and not
    // run below it.
    for (int i = 0; i < 8; i++)
        world.Frame(kFrame);
    EXPECT_EQ(fx.cover(), 0.0f);
    EXPECT_EQ(fx.state(), TransitionFX::kIdle);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_TRUE(log.lines().empty());
}

// Goes by name to the scene at index 9 and needs the same cover first. The 60 frames are an upper
// limit, not the expected time.
TEST_F(SceneMgrTest, LoadByName) {
    SceneMgr::LoadSceneWithName("StickClashModeScene");
    EXPECT_TRUE(SceneMgr::isLoading);
    EXPECT_GT(FramesUntilLoad(60), 0);
    EXPECT_EQ(world.activeSceneName(), "StickClashModeScene");
    EXPECT_FALSE(SceneMgr::isLoading);
}

// SceneMgr does not refuse a load while another is under way. The second request takes the place
// of the first one's pending action, so callers who want just one load must look at isLoading
// themselves.
TEST_F(SceneMgrTest, SecondLoadInFlightIsNotPreventedAndTheLaterWins) {
    SceneMgr::LoadScene(1, "");
    world.Frame(kFrame);
    EXPECT_TRUE(SceneMgr::isLoading);  // what the buttons check
    SceneMgr::LoadScene(2, "");
    EXPECT_GT(FramesUntilLoad(60), 0);
    // Another second gives a leftover load of scene 1 the chance to show itself, and lets the
    // uncover finish so that the state is idle.
    for (int i = 0; i < 60; i++)
        world.Frame(kFrame);
    EXPECT_EQ(loads, std::vector<int>{2});
    EXPECT_EQ(bannerHides, 1);
    EXPECT_FALSE(SceneMgr::isLoading);
    EXPECT_EQ(TransitionFX::Instance().state(), TransitionFX::kIdle);
}

// The scene table is checked before isLoading is set or the fade begins. Otherwise a wrong index
// would leave the screen covered and the buttons blocked with no scene coming to release them.
TEST_F(SceneMgrTest, UnknownSceneIsRefusedBeforeAnythingStarts) {
    SceneMgr::LoadScene(42, "");
    SceneMgr::LoadSceneWithName("Nowhere");
    EXPECT_TRUE(
        log.Has(LogLevel::Error,
                "SceneMgr.LoadScene: there is no scene with build index 42 in the scene table; "
                "nothing is loaded"));
    EXPECT_TRUE(
        log.Has(LogLevel::Error,
                "SceneMgr.LoadSceneWithName: there is no scene named 'Nowhere' in the scene "
                "table; nothing is loaded"));
    EXPECT_FALSE(SceneMgr::isLoading);
    // A second of frames would bring out a fade, a clearing of the bus or a load that had been
    // started in spite of the error.
    for (int i = 0; i < 60; i++)
        world.Frame(kFrame);
    EXPECT_EQ(TransitionFX::Instance().state(), TransitionFX::kIdle);
    EXPECT_EQ(TransitionFX::Instance().cover(), 0.0f);
    EXPECT_TRUE(EventDispatcher::HasListener(EventID::UpdateCoin));
    EXPECT_EQ(bannerHides, 0);
    EXPECT_TRUE(loads.empty());
}

// A null hook is a valid setting: the load skips the banner step and goes on. The fixture's own
// hook has been replaced, so its counter stays at 0.
TEST_F(SceneMgrTest, WithoutBannerHookNothingIsHidden) {
    SceneMgr::SetBannerHider(nullptr);
    SceneMgr::LoadScene(2, "");
    EXPECT_GT(FramesUntilLoad(60), 0);
    EXPECT_EQ(bannerHides, 0);
    EXPECT_EQ(world.activeSceneIndex(), 2);
}

// The action may itself start another fade: it runs once and the new one takes over.
TEST_F(SceneMgrTest, ActionThatStartsAnotherFadeRunsOnce) {
    TransitionFX& fx = TransitionFX::Instance();
    int first = 0, second = 0;
    // The inner StartFade is called while the outer action is still running. The fade must
    // therefore keep the action it is given there; clearing it after the outer one returns would
    // lose the second, and keeping the outer one would run it again.
    fx.StartFade([&] {
        first++;
        fx.StartFade([&] { second++; });
    });
    // Both covers have to fit into these 60 frames at the default maskInDuration, which this test
    // does not set.
    for (int i = 0; i < 60; i++)
        world.Frame(kFrame);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(TransitionFX::fadeDone);
    EXPECT_EQ(fx.state(), TransitionFX::kMaskIn);  // covered until a scene comes or EndFade
    fx.EndFade();
    for (int i = 0; i < 60; i++)
        world.Frame(kFrame);
    EXPECT_EQ(fx.state(), TransitionFX::kIdle);
}

}  // namespace
