// The home screen's manager: the entry decision, the home setup for each way of arriving, the
// won-level presentation with its double reward, and the rewarded-ad buttons.
#include "game/home/MainMenuManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/Translator.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/time/DateClock.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClipPlayer.h"
#include "game/core/AttributionToken.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/home/ToastMgr.h"
#include "game/home/UIManager.h"
#include "game/skins/HomeSkinUI.h"
#include "support/HomeStatics.h"
#include "support/SavedProfile.h"

namespace {

using engine::GameObject;
using game::GameConfig;
using game::MainMenuManager;

// How the statics stand before the game has run anything (read as the test program starts).
const bool kHomeAtStart = MainMenuManager::isHome, kWinAtStart = MainMenuManager::isWin,
           kChosenAtStart = MainMenuManager::isChooseLevelSelected;
const int kGoldAtStart = MainMenuManager::collectedWinGold;

// Tests MainMenuManager on a small hand-built home instead of the real scene. BuildHome runs on
// each load of scene 1 and wires the manager to fresh objects; EnterHome loads it and steps past
// the entry decision; Answer plays the part of the rewarded video. The profile and the manager's
// statics carry over from one visit to the next within a test, which several tests rely on.
class MainMenuManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStatics();
        engine::Analytics::Use(&analytics);
        engine::Translator::Use({});  // toasts read as their keys
        // The request is parked and not answered, so a test can check what the manager does while
        // a video is still open.
        MainMenuManager::showReward = [this](MainMenuManager::Answer answer) {
            pending.push_back(std::move(answer));
        };
        // No calendar popup unless a test asks for one: the calendar was seen today.
        GameConfig::SetDay(1);
        GameConfig::SetFirstDay(engine::DateClock::DayOfYear(engine::DateClock::Now()));
        // Start-up creates the TransitionFX object, and SetUp loads it before a test goes to the
        // home.
        world.scenes().Add(0, "StartUp", [](engine::World& w) {
            w.CreateObject("TransitionFX").AddComponent<game::TransitionFX>();
        });
        world.scenes().Add(1, "Home", [this](engine::World& w) { BuildHome(w); });
        // Level n sits at index n + 1, up to "Level119" at index 120. The scene for level 101
        // therefore exists, so a refusal to start it comes from the manager's own limit and not
        // from a missing scene.
        for (int index = 2; index <= 120; index++)
            world.scenes().Add(index, "Level" + std::to_string(index - 1), [](engine::World&) {});
        world.scenes().Add(300, "StickClashModeScene", [](engine::World&) {});
        world.LoadSceneNow(0);
    }
    // Clears the statics, whose callbacks capture this fixture, and takes back the pointer to its
    // analytics member before both are destroyed.
    void TearDown() override {
        ResetStatics();
        engine::Analytics::Use(nullptr);
    }

    static void ResetStatics() { testing_support::ResetHomeStatics(); }

    // The home page as the manager sees it: every object it shows or hides, the texts it
    // writes, a toast and the page navigation (with the extra pages a test asks for).
    void BuildHome(engine::World& w) {
        GameObject& root = w.CreateObject("Home");
        auto& ui = root.AddComponent<game::UIManager>();
        // Makes a named object under the home root. Parts the manager is meant to show are created
        // inactive, so seeing them later proves that the manager acted.
        auto child = [&](const char* name, bool active = true) -> GameObject& {
            GameObject& o = w.CreateObject(name, &root.transform());
            o.SetActive(active);
            return o;
        };
        auto text = [&](const char* name) -> engine::Text* {
            return &child(name).AddComponent<engine::Text>();
        };
        GameObject& homePanel = child("HomePanel");
        game::Page homePage;
        homePage.name = "HomePage";
        homePage.panels = {&homePanel.AddComponent<game::UIPanel>()};
        // The page the UI manager starts on; the extra pages below are opened just when the
        // manager asks for them.
        homePage.default_page = true;
        ui.pages.push_back(homePage);
        // A popup page exists in this scene when its name is in extraPages at load time. Leaving
        // it out is how a test checks what happens when a popup cannot be opened.
        for (const std::string& name : extraPages) {
            GameObject& panel = child(name.c_str(), false);
            game::Page page;
            page.name = name;
            page.panels = {&panel.AddComponent<game::UIPanel>()};
            ui.pages.push_back(page);
        }
        GameObject& toastPanel = child("Toast", false);
        auto& toast = root.AddComponent<game::ToastMgr>();
        toast.toastPanel = &toastPanel;
        toast.text = toastText = text("ToastText");

        auto& m = w.CreateObject("MainMenuManager").AddComponent<MainMenuManager>();
        m.completedObjects = &child("Completed", false);
        m.failedObject = &child("Failed", false);
        m.playButton = &child("Play", false);
        // Starts at a place that none of the tests expect, so a matching position later means the
        // manager moved the button.
        m.playButton->AddComponent<engine::RectTransform>().anchoredPosition = {0.0f, -200.0f};
        m.tapToPlayButton = &child("TapToPlay");
        m.confetti = &child("Confetti", false);
        // A child of the completed banner, so it counts as shown when both it and the banner are
        // active.
        m.doubleReward = &w.CreateObject("DoubleReward", &m.completedObjects->transform());
        m.selectLevelBtn = &child("SelectLevel", false);
        m.arenaButton = &child("Arena", false);
        m.doubleRewardText = text("DoubleRewardText");
        m.levelText = text("LevelText");
        m.coinAdsText = text("CoinAdsText");
        m.timeMagnetText = text("MagnetTime");
        m.playButtonText = text("PlayText");
        // Sits under the arena button and starts hidden; the clip on it is what the arena test
        // looks for.
        GameObject& hand = w.CreateObject("ArenaHand", &m.arenaButton->transform());
        hand.SetActive(false);
        auto& clips = hand.AddComponent<engine::UiClipPlayer>();
        // A one-second clip that shrinks the hand from full size to 0.9. Its name has to equal
        // kHandClip, because the manager and the test both refer to it by that name.
        engine::UiClip tap;
        tap.name = std::string(MainMenuManager::kHandClip);
        tap.length = 1.0f;
        tap.scale = {{0.0f, {1.0f, 1.0f}}, {1.0f, {0.9f, 0.9f}}};
        clips.AddClip(tap);
        // The hands are the home skin panel's.
        homeSkin = &homePanel.AddComponent<game::HomeSkinUI>();
        homeSkin->animatorArena = &clips;
        // Refreshed on each load, since the objects of the former home are gone by then. A test
        // must read `menu` again after EnterHome and not keep its own copy.
        menu = &m;
    }

    // Loads home and runs past the entry decision (0.2 s) by `seconds`.
    void EnterHome(double seconds = 0.3) {
        world.LoadSceneNow(1);
        // The default of 0.3 s lands 0.1 s after the decision: the setup has run, but a won
        // level's coins are not paid yet.
        run.StepSeconds(seconds);
    }

    // Uses activeInHierarchy, so an object under a hidden parent counts as hidden. An empty
    // reference gives false.
    bool Shown(const engine::Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }
    glm::vec2 PlayPosition() const {
        return menu->playButton->GetComponent<engine::RectTransform>()->anchoredPosition;
    }
    std::vector<std::string> Events() const { return analytics.Described(); }
    // Compares whole lines, so the event name and its parameters must match exactly.
    bool Recorded(const std::string& line) const {
        auto e = Events();
        return std::find(e.begin(), e.end(), line) != e.end();
    }
    // Answers the oldest request. It is moved out and erased before the call because the answer
    // may ask for another ad, which appends to `pending` and could move the element being run.
    void Answer(bool ok) {
        ASSERT_FALSE(pending.empty()) << "no rewarded ad was asked for";
        auto answer = std::move(pending.front());
        pending.erase(pending.begin());
        answer(ok);
    }

    engine::LogCapture log;
    testing_support::SavedProfile profile;
    engine::RecordingAnalytics analytics;
    engine::World world;
    engine::HeadlessRunner run{world};
    // Null until the home has been built once; so are homeSkin and toastText.
    MainMenuManager* menu = nullptr;
    game::HomeSkinUI* homeSkin = nullptr;
    engine::Text* toastText = nullptr;
    std::vector<std::string> extraPages;
    std::vector<MainMenuManager::Answer> pending;
};

TEST_F(MainMenuManagerTest, EnteringHomeWritesTheLevelTheAdCoinsAndTheMagnetTime) {
    GameConfig::SetCurrentLevel(7);
    GameConfig::SetMagnetTime(90.0f);
    MainMenuManager::isHome = true;
    // No step follows the load, so these three texts must be written as the scene starts and not
    // with the decision 0.2 s later.
    world.LoadSceneNow(1);
    EXPECT_EQ(menu->levelText->text, "Level 07");
    EXPECT_EQ(menu->coinAdsText->text, "+1500");
    EXPECT_EQ(menu->timeMagnetText->text, "01:30");
    GameConfig::SetMagnetTime(61.0f);
    // The manager redraws the time on this event; the stored value has changed before it, but the
    // text would still read 01:30.
    game::EventDispatcher::PostEvent(nullptr, game::EventID::UpdateMagnetTime, {});
    EXPECT_EQ(menu->timeMagnetText->text, "01:01");

    // Part seconds are cut off, not rounded (59.9 gives 00:59), minutes run past an hour (3725 s
    // is 62 x 60 + 5), and a negative time reads as zero.
    const std::pair<float, const char*> times[] = {
        {0.0f, "00:00"}, {59.9f, "00:59"}, {600.0f, "10:00"}, {3725.0f, "62:05"}, {-5.0f, "00:00"}};
    for (auto [seconds, text] : times)
        EXPECT_EQ(MainMenuManager::MagnetTimeText(seconds), text) << seconds;
    EXPECT_EQ(MainMenuManager::LevelLabel(12), "Level 12");
}

TEST_F(MainMenuManagerTest, AHomeButtonVisitOpensNoPopupAndOffersTheFirstLevelNotDone) {
    // A calendar that was not opened yet calls for its popup after level 6; at level 4 it must
    // stay closed.
    GameConfig::SetDay(0);
    GameConfig::SetCurrentLevel(4);
    GameConfig::SetLevelUnlocked(4);
    MainMenuManager::isHome = true;
    world.LoadSceneNow(1);
    // Checked at 0.1 s and again at 0.3 s, on both sides of the 0.2 s wait.
    run.StepSeconds(0.1);
    EXPECT_FALSE(Shown(menu->playButton)) << "the decision waits 0.2 s";
    run.StepSeconds(0.2);
    EXPECT_EQ(menu->openedPopup(), "");
    EXPECT_TRUE(Shown(menu->playButton));
    EXPECT_TRUE(Shown(menu->selectLevelBtn));
    // The offer is the unlocked level plus one, 4 + 1 = 5, and the current level follows it.
    EXPECT_EQ(menu->playButtonText->text, "Level 5");
    EXPECT_EQ(GameConfig::CurrentLevel(), 5);
    // The levels stand as they do after a win, current equal to unlocked, but a visit by the home
    // button must not report a completion.
    EXPECT_FALSE(Recorded("analytics Lv_Com4"));
}

TEST_F(MainMenuManagerTest, AGameThatPlayedNoLevelOrCouldNotBuildOneArrivesWithoutAResult) {
    // A game that has played no level arrives as from start-up.
    EXPECT_TRUE(kHomeAtStart);
    // These constants were read before a fixture had run, so they show the statics' own initial
    // values and not those of the reset.
    EXPECT_FALSE(kWinAtStart || kChosenAtStart);
    EXPECT_EQ(kGoldAtStart, 0);
    // After the last shipped level was won and paid, whatever it left: a level that could not be
    // built clears it.
    GameConfig::SetLevelUnlocked(10);
    GameConfig::SetCurrentLevel(11);
    GameConfig::SetGold(1000.0f);
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won before" : "lost before");
        // Sets up what a finished run leaves behind, 500 coins included; ClearRunOutcome has to
        // undo it before the home looks.
        MainMenuManager::isHome = false;
        MainMenuManager::isWin = won;
        MainMenuManager::collectedWinGold = 500;
        MainMenuManager::ClearRunOutcome();
        // 1.5 s reaches past the moment a win would be paid, so an unchanged balance of 1000 means
        // that no payment was on its way.
        EnterHome(1.5);
        EXPECT_FALSE(Shown(menu->completedObjects));
        EXPECT_FALSE(Shown(menu->failedObject));
        EXPECT_TRUE(Shown(menu->playButton));
        EXPECT_FLOAT_EQ(GameConfig::Gold(), 1000.0f);
        EXPECT_EQ(GameConfig::CurrentLevel(), 11);
        EXPECT_FALSE(Recorded("analytics Lv_Com11"));
    }
}

TEST_F(MainMenuManagerTest, AWonLevelPaysItsCoinsAfterASecondAndOffersDoubleAboveNineHundred) {
    struct Case {
        int coins;
        bool offersDouble;
    };
    // The two sides of the limit: 900 coins do not bring the offer and 901 do.
    for (Case c : {Case{900, false}, Case{901, true}}) {
        SCOPED_TRACE(c.coins);
        // Both cases share one profile, so gold, levels, events and pending answers are put back
        // before the second one.
        GameConfig::SetGold(0.0f);
        GameConfig::SetCurrentLevel(3);
        GameConfig::SetLevelUnlocked(3);
        analytics.Clear();
        pending.clear();
        MainMenuManager::isWin = true;
        MainMenuManager::collectedWinGold = c.coins;
        EnterHome();
        EXPECT_TRUE(Recorded("analytics Lv_Com3"));
        EXPECT_TRUE(Shown(menu->completedObjects));
        EXPECT_EQ(Shown(menu->doubleReward), c.offersDouble);
        // Twice 901 is 1802. Without an offer the text stays empty.
        EXPECT_EQ(menu->doubleRewardText->text, c.offersDouble ? "+ 1802" : "");
        // With no offer the play button is there at once; with one it is held back so that the
        // double reward is seen first.
        EXPECT_EQ(Shown(menu->playButton), !c.offersDouble);
        EXPECT_EQ(menu->playButtonText->text, "Level 4");
        EXPECT_EQ(menu->levelText->text, "Level 04") << "the header names the level Play starts";
        run.StepSeconds(0.7);  // 0.8 s after the decision
        EXPECT_EQ(GameConfig::Gold(), 0.0f);
        // Now 1.3 s after the load, 1.1 s after the decision. The check before stood at 0.8 s
        // after it, so the payment falls between the two, at about one second.
        run.StepSeconds(0.3);
        EXPECT_EQ(GameConfig::Gold(), static_cast<float>(c.coins));
        EXPECT_TRUE(Shown(menu->confetti));
        if (!c.offersDouble) continue;
        EXPECT_FALSE(Shown(menu->playButton)) << "the play button waits 3 s";
        // 3.3 s after the load, or 3.1 s after the decision, just beyond the play button's 3 s
        // wait.
        run.StepSeconds(2.0);
        EXPECT_TRUE(Shown(menu->playButton));
        EXPECT_EQ(PlayPosition(), glm::vec2(-410.0f, 85.0f));

        menu->DoubleRewardAds();
        EXPECT_FALSE(Recorded("analytics RewardVideoAd Completed=X2Bonus"));
        Answer(true);
        EXPECT_TRUE(Recorded("analytics RewardVideoAd Completed=X2Bonus"));
        // The double comes on top of the coins already paid: 901 + 1802 = 2703, three times the
        // win in total.
        EXPECT_EQ(GameConfig::Gold(), 901.0f + 1802.0f);
        // With the double reward gone, the play button leaves its place on the left.
        EXPECT_EQ(PlayPosition(), glm::vec2(-153.0f, 85.0f));
        EXPECT_FALSE(Shown(menu->doubleReward));
        EXPECT_FALSE(Shown(menu->tapToPlayButton));
    }
}

TEST_F(MainMenuManagerTest, ALostLevelShowsTheFailedBannerAndTheRetryBesideIt) {
    GameConfig::SetCurrentLevel(3);
    GameConfig::SetLevelUnlocked(2);
    // Neither isHome nor isWin is set, and that combination is what the manager takes for a lost
    // level.
    EnterHome();
    EXPECT_TRUE(Shown(menu->failedObject));
    EXPECT_FALSE(Shown(menu->completedObjects));
    EXPECT_FALSE(Shown(menu->selectLevelBtn));
    EXPECT_TRUE(Shown(menu->playButton));
    // The same place the play button takes beside a double reward after a win.
    EXPECT_EQ(PlayPosition(), glm::vec2(-410.0f, 85.0f));
    // The unlocked level stays at 2, so the offer is level 3 again, the one just lost.
    EXPECT_EQ(menu->playButtonText->text, "Level 3");
    EXPECT_FALSE(Recorded("analytics Lv_Com3"));
}

TEST_F(MainMenuManagerTest, MilestoneLevelsSendTheirAttributionEventOnce) {
    GameConfig::SetCurrentLevel(5);
    GameConfig::SetLevelUnlocked(5);
    MainMenuManager::isWin = true;
    EnterHome();
    EXPECT_TRUE(Recorded("analytics Lv_Com5"));
    EXPECT_TRUE(Recorded("attribution " + game::AttributionToken::lv5_completed));
    // A replay of level 5 chosen from the list completes it without a milestone.
    analytics.Clear();
    // The first visit moved the current level on to 6, so it is set back to 5 as a choice from the
    // level list would do.
    GameConfig::SetCurrentLevel(5);
    MainMenuManager::isChooseLevelSelected = true;
    EnterHome();
    // Compares the full list, so an attribution event sent a second time would fail here.
    EXPECT_EQ(Events(), std::vector<std::string>{"analytics Lv_Com5"});
    // The visit uses the flag up; left set, it would make the next arrival count as a replay too.
    EXPECT_FALSE(MainMenuManager::isChooseLevelSelected);
    EXPECT_EQ(GameConfig::CurrentLevel(), 6);
}

TEST_F(MainMenuManagerTest, TheArenaButtonShowsFromLevelSixWithItsHandOnce) {
    struct Visit {
        int level;
        bool shown;
        bool hand;
    };
    // CurrentLevel is counted before the setup moves it to LevelUnlocked + 1.
    const Visit visits[] = {{5, false, false}, {6, true, true}, {6, true, false}, {3, true, false}};
    // The order of the visits matters, as the profile is kept between them: the first visit at
    // level 6 plays the hand and marks it as seen, the second has the button without the hand, and
    // at level 3 the button still shows because the hint was seen.
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.level);
        GameConfig::SetCurrentLevel(v.level);
        GameConfig::SetLevelUnlocked(v.level - 1);
        MainMenuManager::isHome = true;
        // Looks 0.1 s after the decision, while the one-second hand clip is still running.
        EnterHome();
        EXPECT_EQ(Shown(menu->arenaButton), v.shown);
        EXPECT_EQ(homeSkin->animatorArena->IsPlaying(MainMenuManager::kHandClip), v.hand);
    }
    EXPECT_TRUE(GameConfig::TutorialClickBtnArena());
}

TEST_F(MainMenuManagerTest, FromLevelFourEachVisitGivesOneFirstTimeHintUntilAllAreSeen) {
    struct Visit {
        int level;
        bool spin, gifts, firstPopup;
    };
    // The flags add up over the visits: nothing at level 3, then spin, gifts and the first popup,
    // one more on each visit at level 4. Reordering the rows would break the expectations.
    const Visit visits[] = {{3, false, false, false},
                            {4, true, false, false},
                            {4, true, true, false},
                            {4, true, true, true}};
    for (const Visit& v : visits) {
        // Traces the row number, because three of the rows have the same level.
        SCOPED_TRACE(&v - visits);
        GameConfig::SetCurrentLevel(v.level);
        GameConfig::SetLevelUnlocked(v.level - 1);
        MainMenuManager::isHome = true;
        EnterHome();
        EXPECT_EQ(GameConfig::TutorialClickBtnSpin(), v.spin);
        EXPECT_EQ(GameConfig::TutorialClickBtnGifts(), v.gifts);
        EXPECT_EQ(GameConfig::ShowFirstPopup(), v.firstPopup);
    }
}

// Runs five situations twice, with the popup's page in the scene and without it. Where the page
// exists the home setup must wait for the popup to close; where it is missing the setup must run
// straight away, or the player would get a home without a play button.
TEST_F(MainMenuManagerTest, ThePopupRulesFireInOrderAndTheHomeSetupRunsWhenThePopupIsMissing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string page;  // the popup the rule opens
    };
    const int today = engine::DateClock::DayOfYear(engine::DateClock::Now());
    const Case cases[] = {
        {"new skin", [] { GameConfig::SetNewSkinID(4); }, "NewSkinPage"},
        {"won level 12 with the level shop",
         [] {
             GameConfig::SetCurrentLevel(12);
             GameConfig::SetLevelUnlocked(12);
             MainMenuManager::isWin = true;
         },
         "LotteryPage"},
        {"calendar day due",
         [today] {
             GameConfig::SetDay(3);
             GameConfig::SetFirstDay(today - 1);
         },
         "DailyRewardPage"},
        {"calendar never opened after level 6",
         [] {
             GameConfig::SetDay(0);
             GameConfig::SetCurrentLevel(7);
             MainMenuManager::isHome = true;
         },
         "DailyRewardPage"},
        {"word completed", [] { MainMenuManager::isWordComplete = true; }, "WordCompletedPage"},
    };
    // Both rounds must end in the same place, with the setup done and the next level offered,
    // which the checks after the branch confirm.
    for (bool popupExists : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (popupExists ? " (popup there)" : " (no popup)"));
            // Wipes what the case before stored, then restores the seen calendar, so that the one
            // rule set up by arrange is the one that can fire.
            profile->DeleteAll();
            GameConfig::SetDay(1);
            GameConfig::SetFirstDay(today);
            ResetStatics();
            analytics.Clear();
            c.arrange();
            // BuildHome reads this list during the load, so it has to be filled before EnterHome.
            extraPages.clear();
            if (popupExists) extraPages.push_back(c.page);
            const int levelBefore = GameConfig::CurrentLevel();
            EnterHome();
            EXPECT_FALSE(MainMenuManager::isWordComplete);
            // The play button's text is empty in a new scene until the home setup writes it, which
            // makes it a sign of whether the setup has run.
            const bool setupRan = !menu->playButtonText->text.empty();
            if (popupExists) {
                EXPECT_EQ(menu->openedPopup(), c.page);
                auto* ui = world.FindObjectOfType<game::UIManager>();
                EXPECT_EQ(ui->currentPage, c.page);
                EXPECT_FALSE(setupRan) << "the popup hands back to the setup when it closes";
                // While the popup is open the level must not move on; that belongs to the setup.
                EXPECT_EQ(GameConfig::CurrentLevel(), levelBefore);
                // Its close runs the home setup (the new skin: the decision again).
                if (c.page == "NewSkinPage") {
                    // The skin has to be cleared first, or the decision run again below would open
                    // the same popup once more.
                    GameConfig::SetNewSkinID(0);
                    menu->RunEntryDecision();
                } else {
                    menu->HomeSetup();
                }
            } else {
                EXPECT_EQ(menu->openedPopup(), "");
            }
            EXPECT_FALSE(menu->playButtonText->text.empty()) << "the home setup ran";
            EXPECT_EQ(GameConfig::CurrentLevel(), GameConfig::LevelUnlocked() + 1);
            // Of the five cases just the level 12 one sets isWin, so the completion is checked
            // there, on both the popup and the direct path.
            if (MainMenuManager::isWin) {
                EXPECT_TRUE(Recorded("analytics Lv_Com12")) << "the won level is completed";
            }
        }
    }
}

TEST_F(MainMenuManagerTest, PlayStartsTheLevelOrSaysComingSoonPastTheLast) {
    MainMenuManager::isHome = true;
    // 100 unlocked levels make the home offer level 101, which is past the last one that Play will
    // start.
    GameConfig::SetLevelUnlocked(100);
    EnterHome();
    ASSERT_EQ(GameConfig::CurrentLevel(), 101);
    menu->PlayGame();
    run.Step(2);
    EXPECT_EQ(toastText->text, "Comming Soon");
    EXPECT_FALSE(game::SceneMgr::isLoading);
    // PlayGame clears isHome even when it ends in the toast and no level is loaded.
    EXPECT_FALSE(MainMenuManager::isHome);
    // Waits a second to make sure that no delayed load follows the toast.
    run.StepSeconds(1.0);
    EXPECT_EQ(world.activeSceneIndex(), 1);

    // Sets the current level directly, without another visit: PlayGame starts whatever level is
    // current, here 7 at index 8.
    GameConfig::SetCurrentLevel(7);
    menu->PlayGame();
    run.StepUntil([&] { return world.activeSceneIndex() != 1; }, 120);
    EXPECT_EQ(world.activeSceneIndex(), 8);
}

TEST_F(MainMenuManagerTest, TheArenaButtonMarksTheArenaPlayedAndLoadsIt) {
    MainMenuManager::isHome = true;
    EnterHome();
    // The arena has a scene of its own, registered at index 300 away from the levels, so the check
    // goes by scene name.
    menu->PlayStickClashMode();
    run.StepUntil([&] { return world.activeSceneIndex() != 1; }, 120);
    EXPECT_EQ(world.activeSceneName(), "StickClashModeScene");
    // Read from the profile by its key, which shows that the mark was stored and does not just
    // live in memory.
    EXPECT_EQ(profile->GetInt("ArenaPlayed"), 1);
    EXPECT_FALSE(MainMenuManager::isHome);
}

TEST_F(MainMenuManagerTest, EachAdButtonPaysOnlyForACompletedAd) {
    struct Case {
        const char* name;
        std::function<void(MainMenuManager&)> action;
        std::string placement;
        std::function<float()> balance;
        float paid;
    };
    // Coins and hearts follow the same path and differ in the placement name reported, the balance
    // they raise and the amount paid.
    const Case cases[] = {
        {"coins", [](MainMenuManager& m) { m.GetCoinsAds(); }, "CoinInHome",
         [] { return GameConfig::Gold(); }, 1500.0f},
        {"hearts", [](MainMenuManager& m) { m.GetHeartAds(); }, "LiveInHome",
         [] { return GameConfig::Heart(); }, 2.0f},
    };
    MainMenuManager::isHome = true;
    EnterHome();
    for (const Case& c : cases) {
        for (bool ok : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (ok ? " watched" : " cancelled"));
            analytics.Clear();
            // The balance keeps growing from round to round, so each one is measured against its
            // own start.
            const float before = c.balance();
            c.action(*menu);
            EXPECT_TRUE(Events().empty()) << "a request records nothing yet";
            Answer(ok);
            // A single line in both outcomes, with the result as the parameter's name and the
            // placement as its value.
            EXPECT_EQ(Events(), std::vector<std::string>{"analytics RewardVideoAd " +
                                                         std::string(ok ? "Completed" : "Cancel") +
                                                         "=" + c.placement});
            EXPECT_EQ(c.balance(), before + (ok ? c.paid : 0.0f));
        }
    }
}

TEST_F(MainMenuManagerTest, TheMagnetNeedsTwoWatchedAdsAndPaysNothingWhenEitherFails) {
    struct Case {
        std::vector<bool> answers;
        std::vector<std::string> events;
        float magnet;
    };
    // A refused first ad leaves no report at all, a refused second one reports Cancel, and two
    // watched ads report one Completed and pay 90 seconds. Reports thus belong to the second ad.
    const Case cases[] = {
        {{false}, {}, 0.0f},
        {{true, false}, {"analytics RewardVideoAd Cancel=MagnetInHome"}, 0.0f},
        {{true, true}, {"analytics RewardVideoAd Completed=MagnetInHome"}, 90.0f},
    };
    MainMenuManager::isHome = true;
    EnterHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.size());
        GameConfig::SetMagnetTime(0.0f);
        analytics.Clear();
        menu->GetMagnetAds();
        // The second request is made from within the first answer, so the next Answer call finds
        // it waiting; if it were not made, that call would fail.
        for (bool ok : c.answers)
            Answer(ok);
        // After a refused first ad this also shows that the second one was not asked for.
        EXPECT_TRUE(pending.empty()) << "no further ad is asked for";
        EXPECT_EQ(Events(), c.events);
        EXPECT_EQ(GameConfig::MagnetTime(), c.magnet);
    }
    // Left over from the last case: 90 seconds read as 01:30.
    EXPECT_EQ(menu->timeMagnetText->text, "01:30") << "redrawn on UpdateMagnetTime";
}

TEST_F(MainMenuManagerTest, SkippingByAdCompletesTheLevelAndStartsTheNext) {
    GameConfig::SetCurrentLevel(4);
    // The home goes by the unlocked level, so it offers level 3 although the current level was set
    // to 4.
    GameConfig::SetLevelUnlocked(2);
    MainMenuManager::isHome = true;
    EnterHome();  // the home page offers level 3
    ASSERT_EQ(GameConfig::CurrentLevel(), 3);
    menu->SkipLevelAds();
    // A watched ad counts level 3 as done: the unlocked level rises from 2 to 3 and the next one,
    // level 4, starts at index 5.
    Answer(true);
    EXPECT_TRUE(Recorded("analytics Lv_Com3"));
    EXPECT_EQ(GameConfig::LevelUnlocked(), 3);
    EXPECT_EQ(GameConfig::CurrentLevel(), 4);
    run.StepUntil([&] { return world.activeSceneIndex() != 1; }, 120);
    EXPECT_EQ(world.activeSceneIndex(), 5);
}

TEST_F(MainMenuManagerTest, NoWayOutIsTakenWhileARewardedVideoIsOnScreen) {
    // A skip's answer sets the level the home offers: landing under a level the player had
    // already started, it would skip that one instead and report the wrong level completed.
    GameConfig::SetLevelUnlocked(9);
    MainMenuManager::isHome = true;
    EnterHome();
    ASSERT_EQ(GameConfig::CurrentLevel(), 10);
    menu->SkipLevelAds();
    // Play, the arena and a second skip are all tried while the first video is unanswered, and
    // none of them may take effect.
    menu->PlayGame();
    menu->PlayStickClashMode();
    menu->SkipLevelAds();
    run.StepSeconds(1.0);
    EXPECT_EQ(world.activeSceneIndex(), 1) << "left the home under the video";
    EXPECT_EQ(pending.size(), 1u) << "a second video asked for under the first";
    // The answer completes level 10, so level 11 starts, at index 12. Had one of the calls above
    // gone through, the index or the unlocked level would differ.
    Answer(true);
    EXPECT_EQ(GameConfig::LevelUnlocked(), 10);
    run.StepUntil([&] { return world.activeSceneIndex() != 1; }, 120);
    EXPECT_EQ(world.activeSceneIndex(), 12) << "the skip plays the level after the skipped one";

    // A video closed early lets the player go on.
    GameConfig::SetLevelUnlocked(4);
    // Back to a newly built home, so `menu` now points to a new manager. With 4 unlocked it offers
    // level 5.
    EnterHome();
    menu->GetCoinsAds();
    menu->PlayGame();
    run.Step(2);
    EXPECT_FALSE(game::SceneMgr::isLoading);
    // A cancelled ad must release the hold as well, or the player could not leave the home again;
    // Play then loads level 5 at index 6.
    Answer(false);
    menu->PlayGame();
    run.StepUntil([&] { return world.activeSceneIndex() != 1; }, 120);
    EXPECT_EQ(world.activeSceneIndex(), 6);
}

TEST_F(MainMenuManagerTest, WithoutAFacadeTheAdIsAnsweredNoAndNothingIsPaid) {
    // With no ad callback bound, the manager has to give the refusal itself and report Cancel, so
    // that a request does not stay open.
    MainMenuManager::showReward = nullptr;
    MainMenuManager::isHome = true;
    EnterHome();
    menu->GetCoinsAds();
    EXPECT_EQ(Events(), std::vector<std::string>{"analytics RewardVideoAd Cancel=CoinInHome"});
    EXPECT_EQ(GameConfig::Gold(), 0.0f);
}

TEST_F(MainMenuManagerTest, ABoundRewardDeliveryTakesThePayments) {
    std::vector<std::pair<int, int>> delivered;
    // With a delivery bound, the manager passes on the kind and amount and leaves the balance
    // alone; the callback here just writes them down.
    MainMenuManager::deliverReward = [&](MainMenuManager::RewardKind kind, int count) {
        delivered.emplace_back(static_cast<int>(kind), count);
    };
    GameConfig::SetCurrentLevel(2);
    GameConfig::SetLevelUnlocked(2);
    MainMenuManager::isWin = true;
    MainMenuManager::collectedWinGold = 300;
    // 1.5 s is past the payment, due one second after the decision at 0.2 s.
    EnterHome(1.5);
    // One delivery of 300 for the win, with the kind compared as its number. A payment split up or
    // sent twice would change the list.
    EXPECT_EQ(delivered, (std::vector<std::pair<int, int>>{{1, 300}}));
    EXPECT_EQ(GameConfig::Gold(), 0.0f) << "the delivery pays, not the manager";
}

}  // namespace
