// The back key of the home scene and the home pages still to come: back closes the page on top
// (settings, a page to come, the quit question) and on the home page asks before quitting; the
// pages to come open by name, say so in the player's language and close to the home page.
#include "game/home/BackKeyController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/EventPump.h"
#include "engine/scene/World.h"
#include "engine/time/DateClock.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/home/HomeScene.h"
#include "game/home/MainMenuManager.h"
#include "game/home/PlaceholderPages.h"
#include "game/home/UIManager.h"
#include "game/localisation/CustomLocalization.h"
#include "game/localisation/Languagemanager.h"
#include "game/skins/NewSkinUI.h"
#include "support/HomeStatics.h"
#include "support/SavedProfile.h"
#include "support/SceneQueries.h"

namespace {

using game::GameConfig;
using game::MainMenuManager;

// Plays the real start-up and home scenes headless, with scripted keys in place of a keyboard.
// Much of the state under test is static, so it is reset before and after each test. Members are
// destroyed in reverse order of declaration: keys goes before world, which is why TearDown must
// take it out of the world's input first, and run needs world declared ahead of it.
class HomeBackKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Translator::Use({});
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        // The reset comes before the profile values below, so what an earlier test left in the
        // statics cannot mix with them.
        Reset();
        GameConfig::SetDay(1);
        // Taken from the clock rather than fixed, so day 1 of the profile is the day the test
        // runs.
        GameConfig::SetFirstDay(engine::DateClock::DayOfYear(engine::DateClock::Now()));
        GameConfig::SetCurrentLevel(3);
        GameConfig::SetLevelUnlocked(2);
        MainMenuManager::isHome = true;
        world.scenes().Add(0, "StartUp", [](engine::World& w) {
            w.CreateObject("TransitionFX").AddComponent<game::TransitionFX>();
        });
        world.scenes().Add(1, "Home", game::BuildHomeScene);
        world.LoadSceneNow(0);
        world.input().AddSource(&keys);
    }
    void TearDown() override {
        world.input().RemoveSource(&keys);
        engine::Translator::Use({});
        game::CustomLocalization::ResetForTests();
        engine::EventPump::Main().ClearQuit();
        Reset();
    }
    static void Reset() {
        testing_support::ResetHomeStatics();
        engine::EventPump::Main().ClearQuit();
    }
    // Looks the UIManager up anew on each entry, because loading the scene again builds another
    // one. A failed ASSERT leaves only this helper; the test body goes on, and Page() then answers
    // with an empty string.
    void EnterHome() {
        world.LoadSceneNow(1);
        run.StepSeconds(0.5);
        ui = world.FindObjectOfType<game::UIManager>();
        ASSERT_TRUE(ui);
    }
    // The press is booked for the coming frame, since the current one has already been played: at
    // frame 40 the key goes down at 41. Nothing happens until the steps that follow.
    void Back() {
        keys.Press("Back", world.time().frameCount + 1);
        run.StepSeconds(0.5);  // the pop clips end
    }
    void Press(const std::string& name) {
        testing_support::PressButton(world, name);
        run.StepSeconds(0.5);
    }
    bool Visible(const std::string& name) const { return world.Find(name) != nullptr; }
    std::string TextOf(const std::string& name) const {
        return testing_support::TextOf(world, name);
    }
    // The null check keeps a failed EnterHome a plain mismatch instead of a crash.
    std::string Page() const { return ui ? ui->GetCurrentPage() : ""; }

    engine::LogCapture log;
    testing_support::SavedProfile profile;
    engine::World world;
    engine::HeadlessRunner run{world};
    engine::ScriptedInput keys;
    game::UIManager* ui = nullptr;
};

TEST_F(HomeBackKeyTest, BackClosesTheSettingsThenAsksBeforeQuitting) {
    EnterHome();
    Press("SettingsButton");
    ASSERT_EQ(Page(), "SettingPage");
    ASSERT_TRUE(Visible("SettingsPopup"));
    Back();
    EXPECT_EQ(Page(), "HomePage");
    EXPECT_FALSE(Visible("SettingPanel"));
    EXPECT_FALSE(Visible("QuitPanel")) << "one press, one step";

    // On the home page with nothing open: the question, over the home page.
    Back();
    EXPECT_EQ(Page(), "QuitPage");
    EXPECT_TRUE(Visible("QuitPopup"));
    EXPECT_TRUE(Visible("PlayButton")) << "the home page stays behind the question";
    EXPECT_EQ(TextOf("QuitYesButtonText"), "Yes");
    // Back again and No both close it without quitting.
    Back();
    EXPECT_EQ(Page(), "HomePage");
    EXPECT_FALSE(Visible("QuitPanel"));
    Back();
    Press("QuitNoButton");
    EXPECT_EQ(Page(), "HomePage");
    // By now the question has been closed once by the key and once by No, and neither may have set
    // the flag.
    EXPECT_FALSE(game::BackKeyController::quitRequested());
    // A key held over many frames asks once and does not close the question again.
    keys.Press("Back", world.time().frameCount + 1, world.time().frameCount + 8);
    run.StepSeconds(0.5);
    EXPECT_EQ(Page(), "QuitPage");

    Press("QuitYesButton");
    // Yes leaves a request that can be read back, so the test process carries on; the fixture
    // clears the event pump's quit afterwards.
    EXPECT_TRUE(game::BackKeyController::quitRequested());
    EXPECT_TRUE(log.Has("the player quits the game"));
}

TEST_F(HomeBackKeyTest, EveryPageToComeOpensByNameAndClosesToTheHomePage) {
    EnterHome();
    // Walks the game's own list, so a page added there is covered without a change here. Object
    // names are built from the page name: "ShopPage" gives "ShopPagePopup", "ShopPageText" and
    // "ShopPageCloseButton".
    for (const game::PlaceholderPage& entry : game::PlaceholderPageList()) {
        const std::string page(entry.page);
        SCOPED_TRACE(page);
        // Closed by its close button and by the back key.
        for (bool byKey : {false, true}) {
            ui->ShowPage(page);
            run.StepSeconds(0.5);
            ASSERT_EQ(Page(), page);
            EXPECT_TRUE(Visible(page + "Popup"));
            // Compared letter for letter with the text the game shows when no translator is
            // installed.
            EXPECT_EQ(TextOf(page + "Text"), "Comming Soon");
            EXPECT_TRUE(Visible("PlayButton")) << "over the home page";
            if (byKey)
                Back();
            else
                Press(page + "CloseButton");
            EXPECT_EQ(Page(), "HomePage");
            EXPECT_FALSE(Visible(page + "Panel"));
        }
    }
    EXPECT_FALSE(game::BackKeyController::quitRequested());
    // The level-list button leads to its page.
    Press("SelectLevelButton");
    EXPECT_EQ(Page(), "SelectLevelPage");
}

TEST_F(HomeBackKeyTest, TheNewSkinPageOfTheEntryDecisionLetsTheHomeGoOn) {
    // Must be set before the home loads, because the choice of the first page is made on entry.
    GameConfig::SetNewSkinID(4);
    EnterHome();
    ASSERT_EQ(Page(), "NewSkinPage");
    EXPECT_FALSE(Visible("PlayButton")) << "the home setup waits for the popup";
    // EnterHome has already played half a second, so the wait ends that much after the delay and
    // the button is there to press.
    run.StepSeconds(game::NewSkinUI::kBackButtonDelay);  // its back button shows after a while
    Press("NewSkinPageCloseButton");
    EXPECT_EQ(Page(), "HomePage");
    EXPECT_TRUE(Visible("PlayButton")) << "the home setup ran";
    EXPECT_EQ(TextOf("PlayButtonText"), "Level 3");
    EXPECT_EQ(GameConfig::NewSkinID(), 0) << "the offer is declined";
    run.StepSeconds(1.0);
    EXPECT_EQ(Page(), "HomePage") << "the popup does not open again by itself";
    // A second load repeats the entry decision, now with the skin id at 0, so the home page comes
    // up directly.
    EnterHome();
    EXPECT_EQ(Page(), "HomePage") << "nor on the next visit";
}

TEST_F(HomeBackKeyTest, TheQuestionAndThePagesToComeSpeakThePlayersLanguage) {
    game::CustomLocalization::ResetForTests();
    game::CustomLocalization::SetLanguage("Portuguese");
    // Installed before the home is built, so that texts made during the build already pass through
    // the language table.
    engine::Translator::Use([](std::string_view text) { return game::Languagemanager::Get(text); });
    EnterHome();
    Back();
    ASSERT_EQ(Page(), "QuitPage");
    EXPECT_EQ(TextOf("Title"), "Sair do jogo?");
    EXPECT_EQ(TextOf("QuitYesButtonText"), "Sim");
    EXPECT_EQ(TextOf("QuitNoButtonText"), "Não");
    Back();
    ui->ShowPage("ShopPage");
    run.StepSeconds(0.5);
    EXPECT_EQ(TextOf("ShopPageText"), "Em breve");
    // Checks the table alone, without opening pages: a title missing in either language would come
    // back empty. The language left set at the end is undone by TearDown.
    for (const char* language : {"Portuguese", "VietNamese"}) {
        game::CustomLocalization::SetLanguage(language);
        for (const game::PlaceholderPage& entry : game::PlaceholderPageList())
            EXPECT_NE(game::CustomLocalization::Get(entry.title), "") << language << entry.title;
    }
}

}  // namespace
