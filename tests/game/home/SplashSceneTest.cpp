// The start-up scene: the logo for three seconds, the profile brought up to date, and the
// player sent straight into the level to play next (after an interstitial at the remote's
// level), or home once every level is done; the once-per-install records.
#include "game/home/SplashScene.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/home/MainMenuManager.h"
#include "game/home/splControl.h"
#include "support/SavedProfile.h"
#include "support/TempDir.h"

namespace {

using game::GameConfig;
using game::MainMenuManager;
using game::splControl;

// Scene 0 is built by the real splash builder, while the home scene and the levels are empty, so a
// test judges the start by the index of the scene it lands in. Time moves only when a test steps
// the runner.
class SplashSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Analytics::Use(&analytics);
        MainMenuManager::isHome = false;
        // An interstitial is not shown but kept as its answer callback, so a test decides when the
        // ad closes. The lambda captures the fixture, which is why TearDown has to clear this
        // static.
        splControl::showInterstitial = [this](splControl::Answer onClosed) {
            interstitials.push_back(std::move(onClosed));
        };
        world.scenes().Add(0, "StartUp", [](engine::World& w) {
            // One world loads scene 0 several times in a test, so a transition is created only
            // when none is found.
            if (!w.FindObjectOfType<game::TransitionFX>())
                w.CreateObject("TransitionFX").AddComponent<game::TransitionFX>();
            game::BuildSplashScene(w);
        });
        world.scenes().Add(1, "Home", [](engine::World&) {});
        // A level's scene index is its number plus one: index 2 is "Level1" and level 100 is index
        // 101.
        for (int index = 2; index <= 120; index++)
            world.scenes().Add(index, "Level" + std::to_string(index - 1), [](engine::World&) {});
    }
    // These statics outlive the fixture, and two of them refer to its members, so they are reset
    // before the members are destroyed.
    void TearDown() override {
        splControl::showInterstitial = nullptr;
        MainMenuManager::isHome = false;
        engine::Analytics::Use(nullptr);
        game::EventDispatcher::ClearAllListener();
    }

    // Starts the game and runs until the start-up scene is left (at most 6 s).
    int StartGame() {
        // Returns 0 if the scene is still the start-up one after the 360 steps.
        world.LoadSceneNow(0);
        run.StepUntil([&] { return world.activeSceneIndex() != 0; }, 360);
        return world.activeSceneIndex();
    }
    // Keeps only the events with "SPL" in their text, in recorded order, so other analytics cannot
    // disturb the exact comparisons.
    std::vector<std::string> Startup() const {
        std::vector<std::string> out;
        for (const std::string& e : analytics.Described())
            if (e.find("SPL") != std::string::npos) out.push_back(e);
        return out;
    }

    engine::LogCapture log;
    testing_support::SavedProfile profile;
    engine::RecordingAnalytics analytics;
    // Members are destroyed in reverse order, so the world goes before the analytics, profile and
    // log declared above it, and the runner that refers to it goes first.
    engine::World world;
    engine::HeadlessRunner run{world};
    std::vector<splControl::Answer> interstitials;
};

TEST_F(SplashSceneTest, TheStartGoesToTheNextLevelOrHomeOnceEveryLevelIsDone) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // Expected scene index, not level number: with level 2 done the next is level 3, so 4.
        int scene;
        bool interstitial;
        bool home;
    };
    const Case cases[] = {
        {"fresh install: level 1", [] {}, 2, false, false},
        {"level 2 done: the interstitial, then level 3", [] { GameConfig::SetLevelUnlocked(2); }, 4,
         true, false},
        {"an old profile continues after its level 7", [] { GameConfig::SetLastestLevel(7); }, 9,
         false, false},
        {"level 99 done: level 100", [] { GameConfig::SetLevelUnlocked(99); }, 101, false, false},
        {"every level done: home", [] { GameConfig::SetLevelUnlocked(100); }, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world and one profile. The wipe must come before arrange, which
        // writes the progress the case starts from.
        profile->DeleteAll();
        interstitials.clear();
        MainMenuManager::isHome = false;
        c.arrange();
        world.LoadSceneNow(0);
        run.StepSeconds(2.9);
        EXPECT_FALSE(GameConfig::UnlockUseSwordSkill());
        EXPECT_EQ(world.activeSceneIndex(), 0) << "the logo stays three seconds";
        run.StepSeconds(0.6);  // the transition covers the screen
        EXPECT_EQ(interstitials.size(), c.interstitial ? 1u : 0u);
        if (c.interstitial) {
            run.StepSeconds(1.0);
            EXPECT_EQ(world.activeSceneIndex(), 0) << "the level waits for the ad to close";
            // Stands for the ad closing; the stored answer is what lets the level load.
            interstitials.front()(true);
        }
        run.StepUntil([&] { return world.activeSceneIndex() != 0; }, 60);
        EXPECT_EQ(world.activeSceneIndex(), c.scene);
        EXPECT_EQ(MainMenuManager::isHome, c.home);
        // Holds in the last case too: with 100 levels done the current level is 101, though the
        // player is sent home.
        EXPECT_EQ(GameConfig::CurrentLevel(), GameConfig::LevelUnlocked() + 1);
    }
    EXPECT_EQ(GameConfig::LevelUnlocked(), 100);
}

TEST_F(SplashSceneTest, TheFirstSplashOfAnInstallIsRecordedOnce) {
    ASSERT_EQ(StartGame(), 2);
    EXPECT_EQ(Startup(), (std::vector<std::string>{"analytics StartSPL", "analytics StartSPL_Only",
                                                   "analytics EndSPL_Only", "analytics EndSPL"}));
    // LoadedGame is 1 while the first splash is showing and 2 once it has ended; the "_Only"
    // events depend on it.
    EXPECT_EQ(profile->GetInt("LoadedGame"), 2);

    analytics.Clear();
    profile.Reopen();  // the next session
    ASSERT_EQ(StartGame(), 2);
    EXPECT_EQ(Startup(), (std::vector<std::string>{"analytics StartSPL", "analytics EndSPL"}));
}

TEST_F(SplashSceneTest, AFirstSplashCutShortEndsItsRecordOnTheNextStart) {
    world.LoadSceneNow(0);
    run.StepSeconds(1.0);  // the game is closed while the logo shows
    EXPECT_EQ(profile->GetInt("LoadedGame"), 1);
    analytics.Clear();
    profile.Reopen();
    // With LoadedGame left at 1, the start event of the first splash is not repeated, but its end
    // is still recorded.
    ASSERT_EQ(StartGame(), 2);
    EXPECT_EQ(Startup(), (std::vector<std::string>{"analytics StartSPL", "analytics EndSPL_Only",
                                                   "analytics EndSPL"}));
}

// Two levels done is the case that asks for an interstitial in the table above; with no function
// set, level 3 (scene 4) must load without waiting for an answer.
TEST_F(SplashSceneTest, WithoutAFacadeTheInterstitialLevelLoadsAtOnce) {
    splControl::showInterstitial = nullptr;
    GameConfig::SetLevelUnlocked(2);
    EXPECT_EQ(StartGame(), 4);
}

TEST_F(SplashSceneTest, TheLogoReadsInAPicture) {
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    std::string error;
    auto backend = engine::SdlBackend::CreateOffscreen(1280, 720, &error);
    ASSERT_TRUE(backend) << error;
    engine::RenderSystem render(world, *backend);
    engine::UiSystem ui(world);
    ui.SetScreenSize({1280.0f, 720.0f});
    world.LoadSceneNow(0);
    // Halfway through the logo's three seconds.
    run.StepSeconds(1.5);
    render.Render();
    const auto pixels = backend->ReadPixels();
    // The brightest blue on the left half and orange on the right half of the logo's band.
    int ice = 0, fire = 0;
    for (int y = 250; y < 420; y++) {
        for (int x = 100; x < 1180; x++) {
            // Four bytes a pixel, row by row: x 100, y 250 starts at (250 * 1280 + 100) * 4 =
            // 1280400.
            const std::size_t i = (static_cast<std::size_t>(y) * 1280 + x) * 4;
            const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
            // The cap on red keeps white pixels out of the blue count; below, the cap on blue does
            // the same for orange, and the floor on green keeps out pure red.
            if (x < 640 && b > 200 && r < 160) ice++;
            if (x >= 640 && r > 200 && b < 100 && g > 90) fire++;
        }
    }
    EXPECT_GT(ice, 2000) << "FROST in ice blue on the left";
    EXPECT_GT(fire, 2000) << "FIRE in orange on the right";
    const char* shots = std::getenv("FROSTFIRE_HOME_SHOTS");
    testing_support::TempDir tmp;
    // The picture goes to the folder named by the environment variable, or else to the temporary
    // one.
    const std::filesystem::path dir = shots ? std::filesystem::path(shots) : tmp.path();
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(backend->SavePng(dir / "splash.png", &error)) << error;
}

}  // namespace
