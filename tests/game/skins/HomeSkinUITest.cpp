// The home skin panel and the new-skin popup in the home scene as built: browsing, the offers of
// each skin, the try and its end, the shop's dot and tab request, the win poses, and the popup
// that hands over a rescued skin.
#include "game/skins/HomeSkinUI.h"
#include "game/skins/SkinShopMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/time/DateClock.h"
#include "engine/time/HeadlessRunner.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/TransitionFX.h"
#include "game/home/BackKeyController.h"
#include "game/home/HomeScene.h"
#include "game/home/MainMenuManager.h"
#include "game/home/UIManager.h"
#include "game/skins/NewSkinUI.h"
#include "support/HomeStatics.h"
#include "support/SavedProfile.h"
#include "support/SceneQueries.h"

namespace {

using game::GameConfig;
using game::HomeSkinUI;
using game::MainMenuManager;
using game::NewSkinUI;

// Runs the built home scene headlessly and works the skin panel and the new-skin popup through
// their buttons. A test writes the profile first, then loads scene 1, because the home takes its
// decisions from the profile and from MainMenuManager's flags on entry. Rewarded ads and
// interstitials are not shown: their callbacks queue up in the fixture until the test answers
// them. Results are read back from the profile, the recorded analytics, the current page and the
// visible buttons. The hooks and flags are static, so SetUp and TearDown both reset them.
class HomeSkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Analytics::Use(&analytics);
        engine::Translator::Use({});
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        Reset();
        // Keeping the callback without calling it lets a test look at the state while the ad is
        // still open, then choose the outcome through Answer.
        MainMenuManager::showReward = [this](MainMenuManager::Answer answer) {
            ads.push_back(std::move(answer));
        };
        NewSkinUI::showInterstitial = [this](NewSkinUI::Closed closed) {
            interstitials.push_back(std::move(closed));
        };
        GameConfig::SetDay(1);  // the calendar was seen today: no daily popup
        GameConfig::SetFirstDay(engine::DateClock::DayOfYear(engine::DateClock::Now()));
        world.scenes().Add(0, "StartUp", [](engine::World& w) {
            w.CreateObject("TransitionFX").AddComponent<game::TransitionFX>();
        });
        world.scenes().Add(1, "Home", game::BuildHomeScene);
        // Level n is scene n + 1, so level 4 is scene 5; the level scenes are empty because the
        // tests only check which one was started.
        for (int index = 2; index <= 40; index++)
            world.scenes().Add(index, "Level" + std::to_string(index - 1), [](engine::World&) {});
        // Starts outside the home, so each test can prepare the profile before the home is first
        // built.
        world.LoadSceneNow(0);
    }
    // The hooks and the analytics pointer refer to members of this fixture, so they must not stay
    // set after it is gone.
    void TearDown() override {
        Reset();
        NewSkinUI::showInterstitial = nullptr;
        engine::Analytics::Use(nullptr);
    }
    // Also forgets a shop tab requested by an earlier test, since the request is a static field
    // and outlives the world.
    static void Reset() {
        testing_support::ResetHomeStatics();
        HomeSkinUI::skinShopTabIndex = HomeSkinUI::kNoTab;
    }

    // Home reached with no level ended, past the entry decision; `level` is the one it offers.
    void EnterHome(int level = 1) {
        // The levels before the offered one count as unlocked: EnterHome(4) stores 3 unlocked and
        // 4 as current.
        GameConfig::SetLevelUnlocked(level - 1);
        GameConfig::SetCurrentLevel(level);
        MainMenuManager::isHome = true;
        world.LoadSceneNow(1);
        // Gives the home the frames it needs to get through its entry decision; buttons are
        // pressed only after that.
        run.StepSeconds(0.3);
    }
    // Looked up at each call because every load of the home builds a new panel; a reference kept
    // across a load would be stale.
    HomeSkinUI& Panel() { return HomeSkinUI::Instance(); }
    void Press(const std::string& name) { testing_support::PressButton(world, name); }
    // Relies on Find passing over inactive objects, so a hidden button counts as absent.
    bool Visible(const std::string& name) const { return world.Find(name) != nullptr; }
    std::string Page() { return game::UIManager::Instance().GetCurrentPage(); }
    // The buttons of the panel shown now, in a fixed order.
    std::vector<std::string> Offered() const {
        // The order of this list is the order of the result, so expected lists must name the try
        // button before the buy button.
        std::vector<std::string> shown;
        for (const char* name : {"SkinSelectButton", "SkinGetButton", "SkinTryButton",
                                 "SkinBuyButton", "SkinWornMark"})
            if (Visible(name)) shown.push_back(name);
        return shown;
    }
    bool Recorded(const std::string& line) const {
        const auto lines = analytics.Described();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    void Answer(bool watched) {
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_FALSE(ads.empty()) << "no rewarded ad was asked for";
        // The oldest request is taken out of the queue before it is called, so a callback that
        // asks for another ad cannot disturb the entry in use.
        auto answer = std::move(ads.front());
        ads.erase(ads.begin());
        answer(watched);
    }
    // The name of the body skin a preview wears.
    static std::string Wearing(engine::SkeletonAnimation* ske) {
        // A preview without a skeleton or skin gives an empty name, so the comparison in the test
        // fails with a message instead of a crash.
        if (!ske || !ske->skeleton() || !ske->skeleton()->skin()) return "";
        return ske->skeleton()->skin()->name();
    }

    engine::LogCapture log;
    testing_support::SavedProfile profile;
    engine::RecordingAnalytics analytics;
    engine::World world;
    engine::HeadlessRunner run{world};
    std::vector<MainMenuManager::Answer> ads;
    std::vector<NewSkinUI::Closed> interstitials;
};

TEST_F(HomeSkinTest, TheArrowsBrowseEverySkinAndWrapBothWays) {
    GameConfig::UnlockSkin(25);
    GameConfig::SetSelectedSkin(25);
    EnterHome();
    EXPECT_EQ(Panel().index, 25) << "the panel opens on the worn skin";
    Press("SkinNextButton");
    Press("SkinNextButton");
    EXPECT_EQ(Panel().index, 0) << "26 wraps to 0";
    // The counter is the index plus one, so index 0 reads as 1.
    EXPECT_EQ(testing_support::TextOf(world, "SkinCounterText"), "1 / 27");
    Press("SkinPreviousButton");
    EXPECT_EQ(Panel().index, 26) << "0 wraps to 26";
    EXPECT_EQ(Wearing(Panel().playerFire.get()), "Char/B26") << "the heroes wear the skin shown";
    EXPECT_EQ(Wearing(Panel().playerIce.get()), "Char/G26");
    for (int i = 0; i < HomeSkinUI::kSkinCount; i++)
        Press("SkinNextButton");
    EXPECT_EQ(Panel().index, 26) << "27 steps come round to the same skin";
}

TEST_F(HomeSkinTest, EachSkinOffersWhatThePlayerCanDoWithIt) {
    struct Case {
        int skin;
        int level;  // the level the home offers (CurrentLevel)
        std::vector<std::string> offered;
    };
    const std::vector<std::string> buyOrTry = {"SkinTryButton", "SkinBuyButton"};
    const std::vector<std::string> get = {"SkinGetButton"};
    // The rescue skins at positions 1, 2 and 3 open at levels 11, 16 and 21, five apart. For the
    // first two, the level just below is listed as well, to pin the border. The last two rows rest
    // on skin 9 being unlocked below and skin 0 being worn.
    const Case cases[] = {
        {1, 1, buyOrTry},              // skin 1 for an ad from level 2 on
        {1, 2, get},                   //
        {3, 10, buyOrTry},             // the rescue skin at position 1: from level 11
        {3, 11, get},                  //
        {4, 15, buyOrTry},             // position 2: from level 16
        {4, 16, get},                  //
        {2, 40, buyOrTry},             // a premium skin is never for an ad here
        {10, 40, buyOrTry},            // nor a coin skin
        {6, 40, get},                  // position 3: from level 21
        {9, 1, {"SkinSelectButton"}},  // owned
        {0, 1, {"SkinWornMark"}},      // worn
    };
    GameConfig::UnlockSkin(9);
    for (const Case& c : cases) {
        SCOPED_TRACE("skin " + std::to_string(c.skin) + " at level " + std::to_string(c.level));
        // Reloads the home for each case, so the panel starts again on the worn skin 0; browsing
        // alone never changes what is worn.
        EnterHome(c.level);
        // Ends for any valid skin, since the next button passes through all 27 before it repeats.
        while (Panel().index != c.skin)
            Press("SkinNextButton");
        EXPECT_EQ(Offered(), c.offered);
    }
}

TEST_F(HomeSkinTest, AWonLevelThatReachesARescueSkinOffersItAtOnce) {
    // The panel opens with the level just won; the home then moves on to the next one.
    GameConfig::SetCurrentLevel(1);
    GameConfig::SetLevelUnlocked(1);
    GameConfig::SetSelectedSkin(1);  // the panel opens on the worn skin
    // With this flag the entry moves the current level from 1 to 2, which is where skin 1 becomes
    // available for an ad. The panel must show the new offer without any press.
    MainMenuManager::isWin = true;
    world.LoadSceneNow(1);
    run.StepSeconds(0.3);
    ASSERT_EQ(GameConfig::CurrentLevel(), 2);
    EXPECT_EQ(Panel().index, 1);
    EXPECT_EQ(Offered(), std::vector<std::string>{"SkinGetButton"});
}

TEST_F(HomeSkinTest, SelectAndGetWearTheSkinShown) {
    GameConfig::UnlockSkin(9);
    // Level 2 is the lowest at which skin 1 is offered for an ad, which the second half needs.
    EnterHome(2);
    while (Panel().index != 9)
        Press("SkinNextButton");
    Press("SkinSelectButton");
    EXPECT_EQ(GameConfig::SelectedSkin(), 9);
    EXPECT_EQ(Offered(), std::vector<std::string>{"SkinWornMark"});

    Press("SkinPreviousButton");
    Press("SkinPreviousButton");
    Press("SkinPreviousButton");
    Press("SkinPreviousButton");
    Press("SkinPreviousButton");
    Press("SkinPreviousButton");
    Press("SkinPreviousButton");
    Press("SkinPreviousButton");  // skin 1, for an ad at level 2
    ASSERT_EQ(Panel().index, 1);
    Press("SkinGetButton");
    Answer(false);
    EXPECT_FALSE(GameConfig::IsUnlockedSkin(1)) << "an ad not watched gives nothing";
    EXPECT_TRUE(Recorded("analytics RewardVideoAd Cancel=GetSkinInHome"));
    // The refused ad used up its request but left the offer standing, so a new press asks for a
    // new ad.
    Press("SkinGetButton");
    Answer(true);
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(1));
    EXPECT_EQ(GameConfig::SelectedSkin(), 1);
    EXPECT_EQ(Offered(), std::vector<std::string>{"SkinWornMark"});
    EXPECT_TRUE(Recorded("analytics RewardVideoAd Completed=GetSkinInHome"));
    EXPECT_TRUE(Recorded("analytics SkinTracking Get=1"));
    EXPECT_TRUE(Recorded("analytics SkinTracking Use=1"));
}

TEST_F(HomeSkinTest, AfterATryTheHomeWearsThePreviousOwnedSkinAgain) {
    struct Case {
        const char* name;
        int worn;
        bool wornOwned;
        int restored;
    };
    // The first case tries skin 10 and returns to 9. The second wears 13 without owning it and
    // tries 14; a skin that is not owned is no place to return to, so the result is skin 0.
    const Case cases[] = {
        {"from an owned skin", 9, true, 9},
        {"from a skin itself on trial", 13, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one profile, so skins unlocked by the case before are wiped first;
        // everything the case needs must be written after this.
        engine::Prefs::Store().DeleteAll();
        if (c.wornOwned) GameConfig::UnlockSkin(c.worn);
        GameConfig::SetSelectedSkin(c.worn);
        // With no try pending, entering the home leaves the worn skin alone, even skin 13, which
        // is not owned.
        GameConfig::SetLastSelectedSkin(HomeSkinUI::kNoTryPending);
        EnterHome(4);
        ASSERT_EQ(Panel().index, c.worn);
        Press("SkinNextButton");  // skin worn + 1: not owned, not for an ad here
        const int tried = Panel().index;
        Press("SkinTryButton");
        Answer(true);
        EXPECT_EQ(GameConfig::SelectedSkin(), tried) << "the level is played in the tried skin";
        EXPECT_FALSE(GameConfig::IsUnlockedSkin(tried));
        EXPECT_TRUE(Recorded("analytics SkinTracking Try=" + std::to_string(tried)));
        run.StepSeconds(1.0);
        // Scene 5 is level 4, the one passed to EnterHome.
        EXPECT_EQ(world.activeSceneIndex(), 5) << "the current level starts";

        // Coming back to the home is what ends the try: the earlier skin is put on again and the
        // pending mark is cleared.
        MainMenuManager::isHome = true;
        world.LoadSceneNow(1);
        run.StepSeconds(0.3);
        EXPECT_EQ(GameConfig::SelectedSkin(), c.restored);
        EXPECT_EQ(GameConfig::LastSelectedSkin(), HomeSkinUI::kNoTryPending);
        EXPECT_EQ(Panel().index, c.restored);
    }
    // With every level played no level starts: the try ends at once.
    engine::Prefs::Store().DeleteAll();
    // One past the last level, so there is nothing to start and no return to the home that could
    // end the try later.
    EnterHome(MainMenuManager::kLastLevel + 1);
    Press("SkinNextButton");
    Press("SkinNextButton");  // skin 2, a premium skin
    Press("SkinTryButton");
    Answer(true);
    EXPECT_EQ(GameConfig::SelectedSkin(), 0);
    EXPECT_EQ(GameConfig::LastSelectedSkin(), HomeSkinUI::kNoTryPending);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"SkinTryButton", "SkinBuyButton"}));

    // A try that the skin shop started ends the same way.
    GameConfig::SetSelectedSkin(16);
    // Skin 9 is not unlocked after the wipe above, yet it is restored: the stored skin is put back
    // as it stands, without a check of ownership at this point.
    GameConfig::SetLastSelectedSkin(9);
    // No frame is run after the load, so the try has to be over by the time the load returns.
    world.LoadSceneNow(1);
    EXPECT_EQ(GameConfig::SelectedSkin(), 9);
    EXPECT_EQ(GameConfig::LastSelectedSkin(), HomeSkinUI::kNoTryPending);
}

TEST_F(HomeSkinTest, BuyOpensTheShopOnTheSkinsTabOrThePremiumInfo) {
    struct Case {
        int skin;
        std::string page;
        int tab;
    };
    // One coin skin, one rescue skin and one premium skin. The premium case has to stay last,
    // because the lines after the loop close the page it leaves open.
    const Case cases[] = {
        {10, "SkinPage", HomeSkinUI::kCoinTab},
        {3, "SkinPage", HomeSkinUI::kRescueTab},
        {5, "PremiumInfoPage", HomeSkinUI::kNoTab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        // The static request would otherwise carry over from the case before and hide a button
        // that failed to set it.
        HomeSkinUI::skinShopTabIndex = HomeSkinUI::kNoTab;
        EnterHome();
        while (Panel().index != c.skin)
            Press("SkinNextButton");
        Press("SkinBuyButton");
        run.StepSeconds(0.3);
        EXPECT_EQ(Page(), c.page);
        if (c.tab != HomeSkinUI::kNoTab) {
            game::SkinShopMgr* shop = game::SkinShopMgr::InScene();
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(shop->currentTab(), c.tab) << "the shop opened on it";
            // The shop takes the request and clears it, so opening the shop later by another way
            // does not land on this tab again.
            EXPECT_EQ(HomeSkinUI::skinShopTabIndex, HomeSkinUI::kNoTab) << "asked once";
            Press("SkinShopCloseButton");
        }
    }
    Press("PremiumInfoCloseButton");
    EXPECT_EQ(Page(), "HomePage");
}

TEST_F(HomeSkinTest, TheShopDotShowsWhileACoinSkinCanBeDrawn) {
    struct Case {
        float gold;
        bool everyCoinSkinOwned;
        bool dot;
    };
    // A draw needs 10000 coins, so 9999 is just short of it. With every coin skin owned there is
    // nothing left to draw, and even 50000 shows no dot.
    const Case cases[] = {
        {9999.0f, false, false},
        {10000.0f, false, true},
        {50000.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        // Wiped before the unlocking below, so each case starts with no skins or coins from
        // another.
        engine::Prefs::Store().DeleteAll();
        if (c.everyCoinSkinOwned)
            for (int skin : GameConfig::skinCoinDefaults)
                GameConfig::UnlockSkin(skin);
        GameConfig::SetGold(c.gold);
        EnterHome();
        EXPECT_EQ(Panel().skinShopNotif->activeSelf(), c.dot);
        // The dot also asks for the coin tab in advance. The third case follows one that set this
        // request, so it shows that entering the home takes it back when there is no dot.
        EXPECT_EQ(HomeSkinUI::skinShopTabIndex, c.dot ? HomeSkinUI::kCoinTab : HomeSkinUI::kNoTab);
    }
    // Coins paid while the home shows put the dot up.
    engine::Prefs::Store().DeleteAll();
    EnterHome();
    ASSERT_FALSE(Panel().skinShopNotif->activeSelf());
    GameConfig::SetGold(12000.0f);
    // Posted by hand, as the panel looks at the coins again on this event and the home is not
    // reloaded here.
    game::EventDispatcher::PostEvent(nullptr, game::EventID::UpdateCoin);
    EXPECT_TRUE(Panel().skinShopNotif->activeSelf());
}

TEST_F(HomeSkinTest, ThePanelListensOnlyWhileItIsEnabled) {
    GameConfig::UnlockSkin(9);
    EnterHome();
    // Keeping a reference is fine in this test because the home is not loaded again.
    HomeSkinUI& panel = Panel();
    // Both events below are posted while the panel is off and are not made up for later; enabling
    // it again reads the profile afresh, which is how it arrives at skin 9.
    panel.SetEnabled(false);
    GameConfig::SetSelectedSkin(9);
    GameConfig::SetGold(20000.0f);
    game::EventDispatcher::PostEvent(nullptr, game::EventID::UpdateShopSkin);
    game::EventDispatcher::PostEvent(nullptr, game::EventID::UpdateCoin);
    EXPECT_EQ(panel.index, 0) << "a disabled panel does not redraw";
    EXPECT_FALSE(panel.skinShopNotif->activeSelf());
    panel.SetEnabled(true);
    EXPECT_EQ(panel.index, 9) << "enabling draws the worn skin";
    GameConfig::SetSelectedSkin(0);
    game::EventDispatcher::PostEvent(nullptr, game::EventID::UpdateShopSkin);
    EXPECT_EQ(panel.index, 0) << "and listens again";
}

TEST_F(HomeSkinTest, AfterAWonLevelTheHeroesTakeAWinPoseThenTheirShowcaseGoesOn) {
    // Describes the animation on track 0, with a suffix when it loops, so one comparison covers
    // both the name and the looping; nothing playing gives an empty text.
    auto playing = [](const engine::Ref<engine::SkeletonAnimation>& ske) -> std::string {
        auto entry = ske && ske->state() ? ske->state()->GetCurrent(0) : nullptr;
        return entry ? entry->name() + (entry->loop ? " looping" : "") : "";
    };
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "no level played");
        // Exactly one of the two flags is set in each round, so the home takes either the plain
        // entry or the one after a won level.
        MainMenuManager::isHome = !won;
        MainMenuManager::isWin = won;
        world.LoadSceneNow(1);
        // Just past the delay, so the win pose has begun but has not yet ended.
        run.StepSeconds(HomeSkinUI::kWinPoseDelay + 0.1);
        HomeSkinUI& panel = Panel();
        if (!won) {
            EXPECT_EQ(playing(panel.playerFire), "boy_idle looping");
            EXPECT_TRUE(panel.showcase->enabled());
            continue;
        }
        // Searching from position 0 only makes this a test of the prefix, as the number of the win
        // pose is left open.
        EXPECT_EQ(playing(panel.playerFire).rfind("boy_win_", 0), 0u) << playing(panel.playerFire);
        EXPECT_EQ(playing(panel.playerIce).rfind("girl_win_", 0), 0u) << playing(panel.playerIce);
        EXPECT_FALSE(panel.showcase->enabled()) << "the showcase waits for the poses";
        // Steps at most 600 frames, so a showcase that never resumes fails the test instead of
        // hanging it.
        ASSERT_TRUE(run.StepUntil([&] { return panel.showcase->enabled(); }, 10 * 60));
        EXPECT_EQ(playing(panel.playerFire), "boy_idle looping");
        EXPECT_EQ(playing(panel.playerIce), "girl_idle looping");
    }
}

// --- the new-skin popup ----------------------------------------------------------------------

class NewSkinTest : public HomeSkinTest {
protected:
    // Home after the rescue of level 3 (skin 1 freed), past the entry decision.
    void AfterRescue() {
        // All of this must be in place before the load, since the entry reads the new skin's
        // number and the win flag to decide on the popup.
        GameConfig::SetCurrentLevel(3);
        GameConfig::SetLevelUnlocked(3);
        GameConfig::SetNewSkinID(1);
        MainMenuManager::isHome = false;
        MainMenuManager::isWin = true;
        world.LoadSceneNow(1);
        run.StepSeconds(0.3);
        // A failure here returns from the helper only, so the test that called it still runs on.
        ASSERT_EQ(Page(), "NewSkinPage");
    }
};

TEST_F(NewSkinTest, TheRescuedSkinIsThePlayersAsThePopupShows) {
    AfterRescue();
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(1));
    auto* popup = world.FindObjectOfType<NewSkinUI>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(Wearing(popup->playerFire.get()), "Char/B1");
    EXPECT_EQ(Wearing(popup->playerIce.get()), "Char/G1");
    EXPECT_EQ(GameConfig::SelectedSkin(), 0) << "owned, not worn yet";
    EXPECT_TRUE(Visible("NewSkinPagePopup"));
    EXPECT_FALSE(Visible("PlayButton")) << "the home setup waits for the popup";
    EXPECT_FALSE(Visible("NewSkinPageCloseButton"));
    auto* back = world.FindObjectOfType<game::BackKeyController>();
    ASSERT_TRUE(back);
    // AfterRescue has already run 0.3 s, which makes 2.8 s here, just under the 3 s; the half
    // second further down brings it to 3.3 s.
    run.StepSeconds(2.5);
    EXPECT_FALSE(Visible("NewSkinPageCloseButton")) << "not before 3 s";
    back->Back();
    EXPECT_TRUE(interstitials.empty()) << "the back key has no button to press yet";
    EXPECT_EQ(Page(), "NewSkinPage");
    run.StepSeconds(0.5);
    EXPECT_TRUE(Visible("NewSkinPageCloseButton"));
    back->Back();
    EXPECT_EQ(interstitials.size(), 1u) << "then it declines, as the button does";
}

TEST_F(NewSkinTest, DecliningCostsAnInterstitialAndLetsTheHomeGoOn) {
    AfterRescue();
    run.StepSeconds(3.0);
    Press("NewSkinPageCloseButton");
    world.Find("NewSkinPageCloseButton")->GetComponent<engine::Button>()->Press();  // again
    ASSERT_EQ(interstitials.size(), 1u) << "one interstitial, however many taps";
    EXPECT_EQ(GameConfig::NewSkinID(), 0) << "the offer is not made again";
    EXPECT_EQ(Page(), "NewSkinPage") << "the popup waits for the interstitial";
    // Called in place without being removed from the list; only now may the popup close and the
    // entry decision run again.
    interstitials.front()(true);
    run.StepSeconds(0.5);
    EXPECT_EQ(Page(), "HomePage");
    EXPECT_TRUE(Visible("PlayButton")) << "the entry decision ran again: the home setup";
    // Level 3 was the one won, so the home now offers the next.
    EXPECT_EQ(testing_support::TextOf(world, "PlayButtonText"), "Level 4");
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(1)) << "the rescued skin stays the player's";
    EXPECT_EQ(GameConfig::SelectedSkin(), 0);
    while (Panel().index != 1)
        Press("SkinNextButton");
    EXPECT_EQ(Offered(), std::vector<std::string>{"SkinSelectButton"});

    // A plain visit, to show that the cleared number keeps the popup away and not merely the
    // missing win.
    MainMenuManager::isHome = true;
    world.LoadSceneNow(1);
    run.StepSeconds(0.5);
    EXPECT_EQ(Page(), "HomePage") << "nor on the next visit";
}

TEST_F(NewSkinTest, TheAdPutsTheSkinOnAndClosesWithoutAnInterstitial) {
    AfterRescue();
    Press("NewSkinPageGetButton");
    EXPECT_TRUE(Recorded("analytics ChannelFollow Home=GetSkinInNewSkin"));
    // The cancelled video keeps the popup open and its button usable, so the same offer can be
    // asked for again.
    Answer(false);
    EXPECT_TRUE(Recorded("analytics RewardVideoAd Cancel=GetSkinInNewSkin"));
    EXPECT_EQ(GameConfig::SelectedSkin(), 0);
    EXPECT_EQ(Page(), "NewSkinPage") << "a video not watched leaves the offer up";
    Press("NewSkinPageGetButton");
    Answer(true);
    EXPECT_EQ(GameConfig::SelectedSkin(), 1);
    EXPECT_TRUE(Recorded("analytics SkinTracking Get=1"));
    EXPECT_TRUE(Recorded("analytics SkinTracking Use=1"));
    // Checked before any further frame, so the panel has to follow the change at once and not at
    // the next home load.
    EXPECT_EQ(Panel().index, 1) << "the home panel behind wears it";
    // Only 1.5 s have passed since the load, too early for the close button, so the popup must
    // have closed by itself.
    run.StepSeconds(1.2);
    EXPECT_EQ(Page(), "HomePage");
    EXPECT_TRUE(interstitials.empty());
    EXPECT_EQ(GameConfig::NewSkinID(), 0);
    EXPECT_TRUE(Visible("PlayButton"));
}

TEST_F(NewSkinTest, ASkinOutOfTheCatalogueGivesNothingAndTheHomeGoesOn) {
    // Valid skins are 0 to 26. The number is cleared although nothing was given, so a bad value is
    // reported once and does not come back at each visit.
    GameConfig::SetNewSkinID(99);
    EnterHome();
    run.StepSeconds(0.3);
    EXPECT_EQ(Page(), "HomePage");
    EXPECT_EQ(GameConfig::NewSkinID(), 0);
    EXPECT_FALSE(GameConfig::IsUnlockedSkin(99));
    EXPECT_TRUE(Visible("PlayButton"));
    EXPECT_TRUE(log.AnyContaining("the new skin 99 is not in the catalogue"));
}

}  // namespace
