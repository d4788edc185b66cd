// The small scene-change components: the scene button, the timed scene change, the loading
// panel that hides itself and the old splash's join button.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/time/Time.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/home/GotoSceneButtonController.h"
#include "game/home/LoadingPanel.h"
#include "game/home/LoadingScenesControll.h"
#include "game/home/SplashController.h"

namespace {

// Each test puts one component on an object in a small world, steps it at 60 frames a second and
// then looks at the active scene or, for the loading panel, at the panel's own active flag. Scene
// 0 is the start-up scene with the TransitionFX; scenes 1 and 5 are empty targets, so the active
// index alone tells where a change went. The loading flag, the time scale and the event listeners
// are static and outlive a test, which is why they are reset around it.
class StartUpComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::SceneMgr::isLoading = false;
        world.scenes().Add(0, "StartUp", [](engine::World& w) {
            w.CreateObject("TransitionFX").AddComponent<game::TransitionFX>();
        });
        world.scenes().Add(1, "Home", [](engine::World&) {});
        world.scenes().Add(5, "Credits", [](engine::World&) {});
        world.LoadSceneNow(0);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        game::SceneMgr::isLoading = false;
        game::EventDispatcher::ClearAllListener();
    }
    // Runs up to `seconds` until a scene other than the start-up one is up.
    int RunUntilLoaded(double seconds) {
        // The limit is a frame count at 60 a second, so 1.0 allows 60 frames. If no change comes,
        // the result is 0 and the caller's comparison fails instead of hanging.
        run.StepUntil([&] { return world.activeSceneIndex() != 0; },
                      static_cast<std::int64_t>(seconds * 60));
        return world.activeSceneIndex();
    }

    engine::LogCapture log;
    engine::World world;
    engine::HeadlessRunner run{world};
};

TEST_F(StartUpComponentsTest, TheSceneButtonLoadsItsSceneByNameAndRefusesNoName) {
    auto& button =
        world.CreateObject("Credits Button").AddComponent<game::GotoSceneButtonController>();
    button.OnButtonPressed();
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "GotoSceneButtonController on 'Credits Button': no scene name set"));
    EXPECT_FALSE(game::SceneMgr::isLoading);
    button.GotoSceneName = "Credits";
    button.OnButtonPressed();
    EXPECT_EQ(RunUntilLoaded(1.0), 5);
}

TEST_F(StartUpComponentsTest, TheTimedChangeLoadsAfterFiveRealSecondsAlsoWhenFrozen) {
    auto& timed = world.CreateObject("Loader").AddComponent<game::LoadingScenesControll>();
    timed.NextScenes = "Home";
    // With game time stopped, only a countdown on real time can reach its end.
    engine::Time::SetTimeScale(0.0f);
    run.StepSeconds(4.9);
    EXPECT_EQ(world.activeSceneIndex(), 0);
    EXPECT_FALSE(game::SceneMgr::isLoading);
    run.StepSeconds(0.2);
    EXPECT_TRUE(game::SceneMgr::isLoading);
    // After firing, the countdown reads above 149 instead of resting at zero, so the next frames
    // do not ask for the load again.
    EXPECT_GT(timed.countdown(), 149.0f);
    EXPECT_EQ(RunUntilLoaded(1.0), 1);
}

TEST_F(StartUpComponentsTest, TheLoadingPanelHidesItselfTwentySecondsAfterEachShow) {
    auto& panel = world.CreateObject("Loading");
    panel.AddComponent<game::LoadingPanel>();
    engine::Time::SetTimeScale(0.0f);
    run.StepSeconds(19.9);
    EXPECT_TRUE(panel.activeSelf());
    run.StepSeconds(0.2);
    EXPECT_FALSE(panel.activeSelf());
    panel.SetActive(true);
    run.StepSeconds(10.0);
    EXPECT_TRUE(panel.activeSelf()) << "every show starts the 20 s again";
    // 10.0 s and 10.1 s make 20.1 s counted from the second show, not from the panel's creation.
    run.StepSeconds(10.1);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(StartUpComponentsTest, TheOldSplashJoinButtonGoesHome) {
    world.CreateObject("Join").AddComponent<game::SplashController>().DoJoinGame();
    EXPECT_EQ(RunUntilLoaded(1.0), 1);
}

}  // namespace
