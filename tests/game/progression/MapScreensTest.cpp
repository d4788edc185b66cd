// The map, list and ready pages as the home scene builds them: reached from the home page's
// Map button, showing the profile's progress, refusing locked levels, and starting a chosen
// level through the stamina gate.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/scene/World.h"
#include "engine/store/Prefs.h"
#include "engine/time/DateClock.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "game/core/GameConfig.h"
#include "game/core/TransitionFX.h"
#include "game/home/BackKeyController.h"
#include "game/home/HomeScene.h"
#include "game/home/MainMenuManager.h"
#include "game/home/UIManager.h"
#include "game/progression/MapController.h"
#include "game/progression/MapScreens.h"
#include "support/HomeStatics.h"
#include "support/SavedProfile.h"
#include "support/SceneQueries.h"

namespace {

using game::GameConfig;
using game::MainMenuManager;

class MapScreensTest : public ::testing::Test {
protected:
    // Statics outlive a test, so they are reset before any scene is built. The translator is given
    // no entries and the tests compare the English texts the screens are built with, such as
    // "Level 1".
    void SetUp() override {
        engine::Translator::Use({});
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        testing_support::ResetHomeStatics();
        game::MapController::currentLevel = 1;
        // No popup of the home's entry decision comes first.
        GameConfig::SetDay(1);
        GameConfig::SetFirstDay(engine::DateClock::DayOfYear(engine::DateClock::Now()));
        // Scene 0 creates the TransitionFX object, so it is loaded here, ahead of the home scene
        // that each test enters later.
        world.scenes().Add(0, "StartUp", [](engine::World& w) {
            w.CreateObject("TransitionFX").AddComponent<game::TransitionFX>();
        });
        world.scenes().Add(1, "Home", game::BuildHomeScene);
        // Build index is level number plus one, as in the game: Level1 is scene 2 and Level19 is
        // scene 20. The scenes are empty because the tests only check which one was entered.
        for (int index = 2; index <= 20; index++)
            world.scenes().Add(index, "Level" + std::to_string(index - 1), [](engine::World&) {});
        world.LoadSceneNow(0);
    }
    void TearDown() override { testing_support::ResetHomeStatics(); }

    // A profile that finished `finished` levels, on the home page.
    void Home(int finished) {
        // The number of finished levels has to be stored before the scene loads, because the home
        // works out its next level as it starts. The half second gives that time to happen.
        GameConfig::SetLevelUnlocked(finished);
        MainMenuManager::isHome = true;
        world.LoadSceneNow(1);
        run.StepSeconds(0.5);
    }
    void OpenMap() {
        Press("MapButton");
        run.StepSeconds(0.5);
        // In a helper, ASSERT only returns from the helper. The calling test carries on, with the
        // failure recorded.
        ASSERT_EQ(Page(), "MapPage");
    }
    std::string Page() { return world.FindObjectOfType<game::UIManager>()->currentPage; }
    // Hidden and absent objects look the same here, so a name has to match the scene builder's
    // exactly for a "not visible" check to mean anything.
    bool Visible(const std::string& name) const { return world.Find(name) != nullptr; }
    void Press(const std::string& name) { testing_support::PressButton(world, name); }
    // Gives null both when the object is not found and when it has no button, so the tests assert
    // on the result before they use a button for the first time.
    engine::Button* ButtonOf(const std::string& name) {
        engine::GameObject* o = world.Find(name);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    std::string TextOf(const std::string& name) { return testing_support::TextOf(world, name); }

    // Members are destroyed in reverse order: the runner goes before the world it refers to, and
    // the saved profile goes last, after everything in the world that might still use it.
    testing_support::SavedProfile profile;
    engine::World world;
    engine::HeadlessRunner run{world};
};

TEST_F(MapScreensTest, AFreshMapOpensLevelOneOnlyAndLockedButtonsIgnoreTaps) {
    Home(0);
    OpenMap();
    ASSERT_TRUE(ButtonOf("MapLevel1"));
    EXPECT_TRUE(ButtonOf("MapLevel1")->IsInteractable());
    EXPECT_FALSE(Visible("MapLevel1Lock"));
    // The sample takes the level right after the open one and levels from each of the three
    // worlds, with 31 the first of the second world and 70 the last of the third.
    for (int level : {2, 13, 31, 70}) {
        const std::string id = "MapLevel" + std::to_string(level);
        SCOPED_TRACE(id);
        ASSERT_TRUE(ButtonOf(id));
        EXPECT_FALSE(ButtonOf(id)->IsInteractable());
        EXPECT_TRUE(Visible(id + "Lock"));
        for (const char* star : {"LeftStar", "MiddleStar", "RightStar"})
            EXPECT_FALSE(Visible(id + star)) << star;
        // Press is called on the button itself because its result is what matters: false means the
        // tap was refused.
        EXPECT_FALSE(ButtonOf(id)->Press());
        EXPECT_EQ(Page(), "MapPage") << "a locked level opens nothing";
    }
    EXPECT_TRUE(Visible("MapMarker"));

    Press("MapLevel1");
    // The page name changes at once, while the texts are read only after half a second, when the
    // page has had time to open and fill in.
    EXPECT_EQ(Page(), "ReadyPage");
    EXPECT_EQ(GameConfig::CurrentScene(), "Forest1");
    EXPECT_EQ(GameConfig::CurrentLevelID(), 1);
    run.StepSeconds(0.5);
    EXPECT_EQ(TextOf("ReadyLevelText"), "Level 1");
    EXPECT_EQ(TextOf("ReadyCostText"), "Cost :1");
    EXPECT_TRUE(Visible("MapPanel")) << "the ready page shows over the map";

    // The back key closes the ready page, then the map.
    auto* back = world.FindObjectOfType<game::BackKeyController>();
    back->Back();
    EXPECT_EQ(Page(), "MapPage");
    back->Back();
    EXPECT_EQ(Page(), "HomePage");
}

TEST_F(MapScreensTest, AProfileAtLevelTwelveShowsItsStarsOnTheMapAndTheListOpensOnPageTwo) {
    // SetLevelUnLock and the SetLevelUnlocked that Home calls are separate settings despite their
    // names. Both get 12 here, so the map's record and the count of finished levels agree from the
    // start.
    GameConfig::SetLevelUnLock(12);
    GameConfig::SetStarLevel("Forest1", 3);
    GameConfig::SetStarLevel("Forest2", 1);
    Home(12);
    OpenMap();
    EXPECT_TRUE(Visible("MapLevel1LeftStar") && Visible("MapLevel1RightStar"));
    EXPECT_TRUE(Visible("MapLevel2MiddleStar"));
    EXPECT_FALSE(Visible("MapLevel2LeftStar"));
    EXPECT_TRUE(ButtonOf("MapLevel12")->IsInteractable());
    EXPECT_TRUE(ButtonOf("MapLevel13")->IsInteractable()) << "the next level to play";
    EXPECT_FALSE(ButtonOf("MapLevel14")->IsInteractable());

    Press("MapListButton");
    run.StepSeconds(0.5);
    EXPECT_EQ(Page(), "LevelListPage");
    // Pages are named from 0 with ten levels each. After level 12 the next is 13, which lies on
    // index 1, the second page.
    EXPECT_TRUE(Visible("LevelListPage1"));
    EXPECT_FALSE(Visible("LevelListPage0"));
    EXPECT_TRUE(Visible("LevelListBullet1"));
    EXPECT_FALSE(Visible("LevelListBullet0"));
    EXPECT_TRUE(Visible("LevelListPrevious") && Visible("LevelListNext"));
    EXPECT_TRUE(Visible("ListLevel12Stars")) << "a finished level shows its stars";
    EXPECT_FALSE(Visible("ListLevel13Stars"));
    EXPECT_TRUE(Visible("ListLevel14Lock"));
    EXPECT_FALSE(ButtonOf("ListLevel14")->Press());
    EXPECT_EQ(Page(), "LevelListPage") << "a locked entry ignores taps";

    Press("LevelListPrevious");
    // The list has turned back to levels 1 to 10, where level 1 shows the three stars stored
    // above.
    EXPECT_TRUE(Visible("ListLevel1Star3"));
    EXPECT_FALSE(Visible("LevelListPrevious")) << "the first page";
    Press("ListLevel2");
    EXPECT_EQ(Page(), "ReadyPage");
    // Opening the ready page already makes level 2 the current level. Closing it has to undo that,
    // which is checked after the half second below.
    EXPECT_EQ(GameConfig::CurrentLevel(), 2);
    Press("ReadyCloseButton");
    EXPECT_EQ(Page(), "LevelListPage");
    run.StepSeconds(0.5);
    EXPECT_EQ(GameConfig::CurrentLevel(), 13)
        << "closed without playing: the home's play button still starts the next level";
    Press("LevelListCloseButton");
    EXPECT_EQ(Page(), "MapPage");
}

TEST_F(MapScreensTest, ReadyPagePlaysThroughTheStaminaGate) {
    for (bool livesLeft : {true, false}) {
        SCOPED_TRACE(livesLeft ? "lives left" : "out of lives");
        // Lives are written before the home loads, so the scene starts with the count this pass is
        // about.
        engine::Prefs::Store().SetInt("StaminaLives", livesLeft ? 3 : 0);
        Home(5);
        OpenMap();
        Press("MapLevel4");
        run.StepSeconds(0.5);
        Press("ReadyPlayButton");
        if (livesLeft) {
            // The step limit turns a start that does not happen into a failure instead of an
            // endless loop.
            ASSERT_TRUE(run.StepUntil([&] { return world.activeSceneIndex() != 1; }, 120));
            EXPECT_EQ(world.activeSceneIndex(), 5) << "level 4";
            run.Step(2);
            EXPECT_EQ(GameConfig::CurrentLevel(), 4)
                << "the level played is the one chosen (its win reports level 4)";
            EXPECT_TRUE(MainMenuManager::isChooseLevelSelected) << "a finished level: a replay";
            // One life is spent, from 3 to 2. The default of -1 makes a missing entry differ from
            // any real count.
            EXPECT_EQ(engine::Prefs::Store().GetInt("StaminaLives", -1), 2);
        } else {
            // Without lives the play button leads to the refill page and the home scene stays
            // active. The choice of level 4 is dropped, so with five levels finished the current
            // level is 6 again.
            EXPECT_EQ(Page(), "RefillPage");
            run.StepSeconds(0.5);
            EXPECT_EQ(world.activeSceneIndex(), 1);
            EXPECT_EQ(GameConfig::CurrentLevel(), 6) << "the home's next level again";
            EXPECT_FALSE(MainMenuManager::isChooseLevelSelected);
        }
        // Without this, the choice made in the first pass would still be set when the second one
        // begins.
        testing_support::ResetHomeStatics();
    }
}

TEST_F(MapScreensTest, TheHomeCatchesTheMapUpWithLevelsFinishedElsewhere) {
    // Finished before the map existed, or skipped from the home page: LevelUnlock lags behind.
    Home(7);
    // The test itself never sets this value; loading the home with seven finished levels raises
    // it.
    EXPECT_EQ(GameConfig::GetlevelUnlock(), 7);
    EXPECT_EQ(game::MapController::topPassedLevel, 7);
    OpenMap();
    // With 7 as the last level passed, 8 is the one to play next and 9 remains locked.
    EXPECT_TRUE(ButtonOf("MapLevel8")->IsInteractable());
    EXPECT_FALSE(ButtonOf("MapLevel9")->IsInteractable());
}

}  // namespace
