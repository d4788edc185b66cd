// The home's level select page: which levels it lets the player replay, its arrows and count,
// its keys, and a replay through the whole game (home, level, home again).
#include "game/progression/SelectLevelPanel.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/ui/UiSystem.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneTable.h"
#include "engine/scene/World.h"
#include "engine/time/DateClock.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/home/HomeScene.h"
#include "game/home/MainMenuManager.h"
#include "game/home/UIManager.h"
#include "game/level/GameManager.h"
#include "support/HomeStatics.h"
#include "support/SavedProfile.h"
#include "support/SceneQueries.h"
#include "support/SceneRun.h"

namespace {

using game::GameConfig;
using game::ItemSelectLevelController;
using game::LevelType;
using game::MainMenuManager;

// The home scene as the game builds it, with empty level scenes to be started.
class SelectLevelPage : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Translator::Use({});
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        testing_support::ResetHomeStatics();
        MainMenuManager::isHome = true;
        // Day 1, with today stored as the first day, keeps the popups of the home's entry decision
        // from covering the page.
        GameConfig::SetDay(1);
        GameConfig::SetFirstDay(engine::DateClock::DayOfYear(engine::DateClock::Now()));
        world.scenes().Add(0, "StartUp", [](engine::World& w) {
            w.CreateObject("TransitionFX").AddComponent<game::TransitionFX>();
        });
        world.scenes().Add(1, "Home", game::BuildHomeScene);
        // All hundred levels get a scene, at build index level plus one, so any item that starts
        // can be recognised by the index that follows.
        for (int index = 2; index <= 101; index++)
            world.scenes().Add(index, "Level" + std::to_string(index - 1), [](engine::World&) {});
        world.input().AddSource(&input);
        world.LoadSceneNow(0);
    }
    void TearDown() override {
        // The world was given the address of the fixture's input. Input is declared after the
        // world and therefore destroyed before it, so the link has to be cut here.
        world.input().RemoveSource(&input);
        testing_support::ResetHomeStatics();
    }
    // The home entered (its entry decision run), then the select page opened by its button.
    void Open() {
        world.LoadSceneNow(1);
        run.StepSeconds(0.5);
        // The page is opened through its real button, and the thirty frames give it time to become
        // the current page, which the ASSERT confirms.
        testing_support::PressButton(world, "SelectLevelButton");
        run.Step(30);
        ASSERT_EQ(game::UIManager::Instance().GetCurrentPage(), "SelectLevelPage");
    }
    ItemSelectLevelController& Item(int level) {
        engine::GameObject* o = world.Find("LevelItem" + std::to_string(level));
        // The function returns a reference and so cannot use ASSERT. GoogleTest reports the
        // exception as a failure of the test, with the level in its message. Items on pages that
        // are not in view are found too, as the checks on levels 55 and 100 show.
        if (!o) throw std::runtime_error("no item " + std::to_string(level));
        return *o->GetComponent<ItemSelectLevelController>();
    }
    bool Green(int level) { return Item(level).frameAvatarImage->sprite == "Progress/Frame/Green"; }
    // Starting a level goes through a transition, so either sign counts: a scene load that is
    // waiting or a SceneMgr that is already loading.
    bool Leaving() const { return world.sceneLoadPending() || game::SceneMgr::isLoading; }
    bool Shown(const char* name) const { return world.Find(name) != nullptr; }

    engine::LogCapture log;
    testing_support::SavedProfile profile;
    engine::World world;
    engine::HeadlessRunner run{world};
    engine::ScriptedInput input;
};

TEST_F(SelectLevelPage, AFreshProfileHasEveryLevelGreyAndNoTapStartsOne) {
    Open();
    // The levels are spread over the pages: the first two, a boss, one from the middle and the
    // last.
    for (int level : {1, 2, 10, 55, 100}) {
        EXPECT_FALSE(Green(level)) << level;
        EXPECT_FALSE(Item(level).button->IsInteractable()) << level;
        // Click goes straight to the controller, past the disabled button, so this checks the
        // controller's own refusal as well.
        Item(level).Click();  // as the keys would
    }
    EXPECT_FALSE(Leaving());
    EXPECT_FALSE(MainMenuManager::isChooseLevelSelected);
    EXPECT_EQ(GameConfig::CurrentLevel(), 1);
    EXPECT_EQ(testing_support::TextOf(world, "LevelProgressText"), "0/100");
}

TEST_F(SelectLevelPage, AfterLevelSevenTheFinishedLevelsReplay) {
    // The two numbers differ on purpose. What can be replayed follows the 7 finished levels, while
    // the count on the page follows the furthest level, 23.
    GameConfig::SetLevelUnlocked(7);
    GameConfig::SetLastestLevel(23);  // reached further once (a skip, an older profile)
    Open();
    EXPECT_EQ(testing_support::TextOf(world, "LevelProgressText"), "23/100");
    for (int level = 1; level <= 7; level++)
        EXPECT_TRUE(Green(level)) << level;
    EXPECT_FALSE(Green(8));
    EXPECT_FALSE(Item(8).button->IsInteractable());
    Item(8).Click();
    EXPECT_FALSE(Leaving()) << "level 8 is the next new one: the play button starts it";

    testing_support::PressButton(world, "LevelItem3");
    EXPECT_EQ(GameConfig::CurrentLevel(), 3);
    EXPECT_TRUE(MainMenuManager::isChooseLevelSelected);
    // Leaves time for the transition to finish and the new scene to become active; level 3 has
    // build index 4.
    run.StepSeconds(2.0);
    EXPECT_EQ(world.activeSceneIndex(), 4) << "level 3's scene";
}

TEST_F(SelectLevelPage, ATapBeforeTheHomeTookInTheLastLevelStartsNothing) {
    GameConfig::SetLevelUnlocked(7);
    GameConfig::SetCurrentLevel(7);
    // Together with the flag below this is the state after a win: the home still has to count
    // level 7 and move on to level 8.
    MainMenuManager::isHome = false;
    MainMenuManager::isWin = true;  // level 7 just won; the home takes it in 0.2 s after it shows
    world.LoadSceneNow(1);
    // A single frame is far less than the 0.2 s delay, so the win is still waiting when the page
    // opens and the item is clicked.
    run.Step(1);
    game::UIManager::Instance().ShowPage("SelectLevelPage");  // however it came up so soon
    run.Step(1);
    Item(2).Click();
    EXPECT_FALSE(Leaving());
    EXPECT_FALSE(MainMenuManager::isChooseLevelSelected)
        << "a lingering choice would take the next new level for a replay";
    // Now the delay is over. The current level goes from 7 to 8, so neither the refused tap on
    // level 2 nor an early start has disturbed it.
    run.StepSeconds(0.5);
    EXPECT_EQ(GameConfig::CurrentLevel(), 8);
}

// Each kind of item as a level table sets it, before and after its level is finished.
TEST_F(SelectLevelPage, ItemsShowTheirKind) {
    engine::Canvas& canvas = engine::UiFactory::CreateCanvas(world, "Items");
    // Makes a bare object for each part an item refers to, so that the item can be tested without
    // the page around it.
    auto part = [&](const char* name) -> engine::GameObject& {
        return engine::UiFactory::CreateRect(canvas.transform(), name, {}, {}, {10, 10})
            .gameObject();
    };
    // The item is always level 4, so 4 finished levels mean it is done and 3 mean it is the next
    // new one. A finished bonus is the exception among the kinds: it stays grey, swaps its number
    // for the lock and cannot be started again.
    const struct {
        LevelType type;
        int unlocked;
        const char* frame;
        bool number, lock, tile, boss, starts;
    } cases[] = {
        {LevelType::Coin, 4, "Green", true, false, true, false, true},
        {LevelType::Coin, 3, "Grey", true, false, true, false, false},
        {LevelType::Bonus, 4, "Grey", false, true, true, false, false},
        {LevelType::Bonus, 3, "Grey", true, false, true, false, false},
        {LevelType::Boss, 4, "Green", true, false, false, true, true},
        {LevelType::Rescue, 4, "Green", true, false, true, false, true},  // as built
    };
    for (const auto& c : cases) {
        // Has to come before Init, which reads the number of finished levels to decide how the
        // item looks.
        GameConfig::SetLevelUnlocked(c.unlocked);
        engine::GameObject& o = part("Item");
        auto& item = o.AddComponent<ItemSelectLevelController>();
        item.level = 4;
        item.levelType = c.type;
        item.frameAvatarImage = &part("Frame").AddComponent<engine::Image>();
        item.levelText = &part("Text").AddComponent<engine::Text>();
        item.iconLock = &part("Lock");
        item.bGParent = &part("Tile");
        item.bossAvatarParent = &part("Boss");
        // The boss part begins hidden, so when a boss row finds it shown, Init must have switched
        // it on.
        item.bossAvatarParent->SetActive(false);
        item.button = &o.AddComponent<engine::Button>();
        // Called only after all parts are attached, because it sets their sprite, text and
        // visibility.
        item.Init();
        const std::string what =
            std::string(game::LevelTypeName(c.type)) + " after " + std::to_string(c.unlocked);
        EXPECT_EQ(item.frameAvatarImage->sprite, std::string("Progress/Frame/") + c.frame) << what;
        EXPECT_EQ(item.levelText->text, "4") << what;
        EXPECT_EQ(item.levelText->gameObject().activeSelf(), c.number) << what;
        EXPECT_EQ(item.iconLock->activeSelf(), c.lock) << what;
        EXPECT_EQ(item.bGParent->activeSelf(), c.tile) << what;
        EXPECT_EQ(item.bossAvatarParent->activeSelf(), c.boss) << what;
        EXPECT_EQ(item.button->IsInteractable(), c.starts) << what;
    }
}

TEST_F(SelectLevelPage, TheArrowsShowWhereThereIsAPageToGoTo) {
    GameConfig::SetLevelUnlocked(40);
    Open();
    auto* view = world.Find("LevelPages")->GetComponent<engine::PageView>();
    // A hundred levels at twenty to a page give five pages, with indices 0 to 4. The cases below
    // take both ends and two pages between them.
    ASSERT_EQ(view->pageCount(), 5);
    const struct {
        int page;
        bool left, right;
    } cases[] = {{0, false, true}, {1, true, true}, {3, true, true}, {4, true, false}};
    for (const auto& c : cases) {
        view->SetPage(c.page, false);
        // The arrows follow the page on an update, so one frame has to pass before they are looked
        // at.
        run.Step(1);
        EXPECT_EQ(Shown("ArrowPageLeftButton"), c.left) << "page " << c.page;
        EXPECT_EQ(Shown("ArrowPageRightButton"), c.right) << "page " << c.page;
    }
    view->SetPage(0, false);
    run.Step(1);
    testing_support::PressButton(world, "ArrowPageRightButton");
    // Unlike the direct page changes above, the arrow's turn needs time. The second page then
    // begins with level 21.
    run.StepSeconds(0.5);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_TRUE(world.Find("LevelItem21")) << "its items in view";

    // Without pages, no arrow.
    engine::Canvas& canvas = engine::UiFactory::CreateCanvas(world, "Empty");
    engine::RectTransform& r =
        engine::UiFactory::CreateRect(canvas.transform(), "V", {}, {}, {100, 100});
    // This view's content has no children and so no pages. The panel gets just the view and the
    // two arrows, which is all that CheckArrow needs here, and it is called directly instead of
    // waiting for a frame.
    auto& empty = r.gameObject().AddComponent<engine::PageView>();
    empty.content = &engine::UiFactory::CreateRect(r.transform(), "C", {}, {}, {100, 100});
    auto& panel = canvas.gameObject().AddComponent<game::SelectLevelPanel>();
    panel.pageView = &empty;
    panel.arrowPageLeftButton =
        &engine::UiFactory::CreateRect(canvas.transform(), "L", {}, {}, {1, 1})
             .gameObject()
             .AddComponent<engine::Button>();
    panel.arrowPageRightButton =
        &engine::UiFactory::CreateRect(canvas.transform(), "R", {}, {}, {1, 1})
             .gameObject()
             .AddComponent<engine::Button>();
    panel.CheckArrow();
    EXPECT_FALSE(panel.arrowPageLeftButton->gameObject().activeSelf());
    EXPECT_FALSE(panel.arrowPageRightButton->gameObject().activeSelf());
}

// The keyboard and the pad (the home canvas's navigation) move over the levels that can be
// started and the arrows only: from level 20, right is the page arrow, which turns the page to
// levels 21 and 22, and submitting level 22 replays it.
TEST_F(SelectLevelPage, TheKeysReachTheFinishedLevelsAndTheArrowsAndStartOne) {
    using Direction = engine::UiSystem::Direction;
    engine::UiSystem ui(world);
    GameConfig::SetLevelUnlocked(22);
    Open();
    // Gives an empty name when nothing has the focus, so a lost focus fails the comparison instead
    // of dereferencing null.
    auto focused = [&]() -> std::string {
        return ui.focused() ? ui.focused()->gameObject().name() : "";
    };
    ui.SetFocus(Item(1).button.get());
    // The grid has five items to a row: four steps right lead from level 1 to level 5, and each
    // step down adds five, to 10, 15 and 20.
    for (int i = 0; i < 4; i++)
        ui.Navigate(Direction::Right);
    EXPECT_EQ(focused(), "LevelItem5");
    ui.Navigate(Direction::Down);
    EXPECT_EQ(focused(), "LevelItem10") << "the boss level below";
    ui.Navigate(Direction::Down);
    EXPECT_EQ(focused(), "LevelItem15");
    ui.Navigate(Direction::Down);
    EXPECT_EQ(focused(), "LevelItem20");
    ui.Navigate(Direction::Right);
    ASSERT_EQ(focused(), "ArrowPageRightButton");
    ui.Submit();
    // The page has to finish turning before the candidates are collected, as they depend on which
    // items can be reached.
    run.StepSeconds(0.6);
    auto* view = world.Find("LevelPages")->GetComponent<engine::PageView>();
    EXPECT_EQ(view->currentPage(), 1);
    // The names go into a set because only membership matters, not the order in which the
    // candidates are listed.
    std::set<std::string> candidates;
    for (const engine::Selectable* c : ui.NavigationCandidates())
        candidates.insert(c->gameObject().name());
    EXPECT_TRUE(candidates.count("LevelItem22"));
    EXPECT_FALSE(candidates.count("LevelItem23")) << "not reached: no focus, no start";
    // Focus is put on level 22 directly, so the last part tests submitting and not the way there.
    ui.SetFocus(Item(22).button.get());
    ui.Submit();
    run.Step(1);
    EXPECT_EQ(GameConfig::CurrentLevel(), 22);
    EXPECT_TRUE(Leaving());
}

TEST_F(SelectLevelPage, TheBackKeyClosesThePage) {
    Open();
    // The script works with absolute frame numbers. The frames run by Open already count, so the
    // press is placed one past the current total.
    input.Press("Back", static_cast<std::int64_t>(run.framesRun()) + 1);
    run.Step(30);
    EXPECT_EQ(game::UIManager::Instance().GetCurrentPage(), "HomePage");
    // The page name alone is not enough; the panel itself has to be gone from view as well.
    EXPECT_FALSE(Shown("SelectLevelPanel"));
}

// Through the game's own scenes: a finished level replayed from the page and won brings the
// home back to the first level not finished yet.
TEST(SelectLevelReplay, AWonReplayLeavesTheHomeOnTheNextNewLevel) {
    engine::LogCapture quiet;
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    engine::Translator::Use({});
    testing_support::ResetHomeStatics();
    MainMenuManager::isHome = true;
    engine::SceneInfo home;
    home.buildIndex = 1;
    testing_support::SceneRun game(home, [] {
        GameConfig::SetLevelUnlocked(7);
        GameConfig::SetLastestLevel(7);
        GameConfig::SetCurrentLevel(8);
        GameConfig::SetDay(1);
        GameConfig::SetFirstDay(engine::DateClock::DayOfYear(engine::DateClock::Now()));
    });
    testing_support::PressButton(game.world, "SelectLevelButton");
    game.Seconds(0.5);
    testing_support::PressButton(game.world, "LevelItem2");
    game.Seconds(3.0);
    // Ends the test if the replay did not start, because Victory below needs the game manager of a
    // running level.
    ASSERT_EQ(game.world.activeSceneIndex(), 3) << "level 2";
    game::GameManager::Instance().Victory();
    // Polls in half-second steps for at most ten seconds, as the time the win takes is not fixed
    // here. The ASSERT after the loop tells an arrival from running out of time.
    for (int i = 0; i < 20 && game.world.activeSceneIndex() != 1; i++)
        game.Seconds(0.5);
    ASSERT_EQ(game.world.activeSceneIndex(), 1) << "home after the win";
    // The home takes in a win shortly after it appears, so the values are read only once that has
    // happened.
    game.Seconds(1.5);
    // Winning level 2 again must not change progress: both records stay at 7, and the current
    // level goes back to 8 instead of on to 3.
    EXPECT_EQ(GameConfig::LevelUnlocked(), 7);
    EXPECT_EQ(GameConfig::LastestLevel(), 7);
    EXPECT_EQ(GameConfig::CurrentLevel(), 8);
    EXPECT_FALSE(MainMenuManager::isChooseLevelSelected);
    EXPECT_EQ(testing_support::TextOf(game.world, "PlayButtonText"), "Level 8");
    EXPECT_TRUE(game.world.Find("CompletedBanner")) << "the replay's win is shown";
    // The text on the button is not proof enough, so the button is pressed as well, to see that it
    // really starts level 8.
    testing_support::PressButton(game.world, "PlayButton");
    game.Seconds(2.0);
    EXPECT_EQ(game.world.activeSceneIndex(), 9) << "the play button starts level 8";
    // This test has no fixture to clean up after it, so it resets the home's statics itself.
    testing_support::ResetHomeStatics();
}

}  // namespace
