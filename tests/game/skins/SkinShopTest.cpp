// The skin catalogue and the skin shop: the groups and the shop's rules as pure functions, then
// the shop page as the home scene builds it, driven through its buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/time/DateClock.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/TransitionFX.h"
#include "game/home/HomeScene.h"
#include "game/home/MainMenuManager.h"
#include "game/home/UIManager.h"
#include "game/rewards/CoinRequestUI.h"
#include "game/skins/HomeSkinUI.h"
#include "game/skins/SkinCatalogue.h"
#include "game/skins/SkinShopMgr.h"
#include "support/HomeStatics.h"
#include "support/SavedProfile.h"
#include "support/SceneQueries.h"

namespace {

using game::GameConfig;
using game::MainMenuManager;
using game::ShopButtons;
using game::SkinShopMgr;
using game::SkinShopType;

// --- the catalogue ----------------------------------------------------------------------------

TEST(SkinCatalogueTest, EverySkinBelongsToOneGroupAndSkinZeroToNone) {
    // The three counts must add up to the 26 skins the loop visits (8 + 9 + 9), so a skin moved
    // from one group to another changes two of them.
    int premium = 0, rescue = 0, coin = 0;
    for (int skin = 1; skin < 27; skin++) {
        // The result can be empty, so the ASSERT stops the test before the lines below read
        // through it.
        const auto type = game::ShopTypeOf(skin);
        ASSERT_TRUE(type) << "skin " << skin << " is in no group";
        // Each comparison gives 0 or 1, so a skin adds one to a single counter.
        premium += *type == SkinShopType::Premium;
        rescue += *type == SkinShopType::Rescue;
        coin += *type == SkinShopType::Coin;
    }
    EXPECT_EQ(premium, 8);
    EXPECT_EQ(rescue, 9) << "skin 1 is listed twice but counted once";
    EXPECT_EQ(coin, 9);
    // 0 and 27 lie just outside the two ends of the valid range 1 to 26; a negative number and a
    // far too large one must also give an empty result.
    for (int skin : {0, 27, -1, 100})
        EXPECT_FALSE(game::ShopTypeOf(skin)) << skin;
}

TEST(SkinCatalogueTest, ARescueSkinUsesItsFirstPositionInTheList) {
    struct Case {
        int skin, position, level;
    };
    // Skin 1 stands twice in the list, and its first place, 0, decides its level, 3. Skin 10 is a
    // coin skin and skin 0 has no group, so both give -1 for position and level alike.
    for (const Case& c :
         {Case{1, 0, 3}, Case{3, 1, 15}, Case{26, 8, 85}, Case{10, -1, -1}, Case{0, -1, -1}}) {
        EXPECT_EQ(game::RescuePosition(c.skin), c.position) << c.skin;
        EXPECT_EQ(game::RescueLevelOf(c.skin), c.level) << c.skin;
    }
}

TEST(SkinCatalogueTest, ATabOpensOnTheWornSkinWhenItIsOneOfItsOwn) {
    struct Case {
        SkinShopType tab;
        int worn, first;
    };
    // Each tab is tried with a skin of its own and with a foreign one. With skin 12 worn, a coin
    // skin, the premium tab falls back to its lead skin 2; with skin 22 worn it opens on 22.
    for (const Case& c : {Case{SkinShopType::Premium, 22, 22}, Case{SkinShopType::Premium, 0, 2},
                          Case{SkinShopType::Premium, 12, 2}, Case{SkinShopType::Rescue, 25, 25},
                          Case{SkinShopType::Rescue, 5, 1}, Case{SkinShopType::Coin, 14, 14},
                          Case{SkinShopType::Coin, 1, 10}})
        EXPECT_EQ(game::FirstSkinOfTab(c.tab, c.worn), c.first)
            << "tab " << static_cast<int>(c.tab) << ", worn " << c.worn;
}

// --- the buttons of a check -------------------------------------------------------------------

TEST(SkinShopButtonsTest, TheButtonsFollowTheTabOwnershipAndTheWornSkin) {
    // random, try, select, get, premium info, "Selected" label, selected look
    auto B = [](bool random, bool tryAd, bool select, bool getAd, bool info, bool label,
                bool look) { return ShopButtons{random, tryAd, select, getAd, info, label, look}; };
    // The four flags are the whole input of the rule besides the tab: owned, worn, rescue level
    // reached, and whether a coin skin is still left to win.
    struct Case {
        const char* what;
        SkinShopType type;
        bool owned, worn, reached, coinLeft;
        ShopButtons expected;
    };
    // The two unowned rescue rows differ only in the reached flag, which swaps the try button for
    // the get button. In the last row the selected look is on while the label is off, so these two
    // fields can't be merged into one. That row also shows that the random button depends on the
    // coin skins left, not on the skin in view.
    const Case cases[] = {
        {"premium not owned", SkinShopType::Premium, false, false, false, true,
         B(false, true, false, false, true, false, false)},
        {"premium owned", SkinShopType::Premium, true, false, false, true,
         B(false, false, true, false, true, false, false)},
        {"premium worn", SkinShopType::Premium, true, true, false, true,
         B(false, false, true, false, true, true, true)},
        {"rescue before its level", SkinShopType::Rescue, false, false, false, true,
         B(false, true, false, false, false, false, false)},
        {"rescue at its level", SkinShopType::Rescue, false, false, true, true,
         B(false, false, false, true, false, false, false)},
        {"rescue owned", SkinShopType::Rescue, true, false, true, true,
         B(false, false, true, false, false, false, false)},
        {"coin not owned", SkinShopType::Coin, false, false, false, true,
         B(true, true, false, false, false, false, false)},
        {"coin owned", SkinShopType::Coin, true, false, false, true,
         B(true, false, true, false, false, false, false)},
        {"coin worn", SkinShopType::Coin, true, true, false, true,
         B(true, false, true, false, false, true, true)},
        {"coin owned, every coin skin owned", SkinShopType::Coin, true, false, false, false,
         B(false, false, true, false, false, false, true)},
    };
    // The message names the row, because all rows run through the same expectation and one failure
    // doesn't stop the others.
    for (const Case& c : cases)
        EXPECT_EQ(SkinShopMgr::ButtonsFor(c.type, c.owned, c.worn, c.reached, c.coinLeft),
                  c.expected)
            << c.what;
}

// --- the shop page in the home scene --------------------------------------------------------

class SkinShopTest : public ::testing::Test {
protected:
    // Statics, content, saved values and the reward hook are set before the scenes load, because
    // the home scene is built from them. Scene 0 is loaded ahead of the home scene.
    void SetUp() override {
        engine::Analytics::Use(&analytics);
        engine::Translator::Use({});
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        testing_support::ResetHomeStatics();
        game::HomeSkinUI::skinShopTabIndex = game::HomeSkinUI::kNoTab;
        // No video is shown: the answer callback is kept in pending, and a test calls it later
        // with true for a completed video or false for a cancelled one. This lets a test look at
        // the state between the request and its answer.
        MainMenuManager::showReward = [this](MainMenuManager::Answer answer) {
            pending.push_back(std::move(answer));
        };
        MainMenuManager::isHome = true;
        GameConfig::SetDay(1);
        // Today is made the first day, to agree with day 1 set above, so the result doesn't hang
        // on the date the test runs.
        GameConfig::SetFirstDay(engine::DateClock::DayOfYear(engine::DateClock::Now()));
        GameConfig::SetCurrentLevel(4);
        GameConfig::SetLevelUnlocked(3);
        world.scenes().Add(0, "StartUp", [](engine::World& w) {
            w.CreateObject("TransitionFX").AddComponent<game::TransitionFX>();
        });
        world.scenes().Add(1, "Home", game::BuildHomeScene);
        // A level's scene index is its number plus one: index 2 is Level1 and index 12 is Level11.
        // The levels are empty, since the tests only look at which scene became active.
        for (int index = 2; index <= 12; index++)
            world.scenes().Add(index, "Level" + std::to_string(index - 1), [](engine::World&) {});
        world.LoadSceneNow(0);
        world.LoadSceneNow(1);
        // Half a second of frames lets the freshly loaded home scene settle before a test presses
        // its first button.
        run.StepSeconds(0.5);
    }
    // The statics outlive the fixture, so they are put back here as well as in SetUp, and the
    // analytics sink is unset before the recorder it points to is destroyed.
    void TearDown() override {
        testing_support::ResetHomeStatics();
        game::HomeSkinUI::skinShopTabIndex = game::HomeSkinUI::kNoTab;
        engine::Analytics::Use(nullptr);
    }

    // Goes through the home scene's own button, so the page change is tested too. The shop object
    // survives closing and reopening the page, which lets a test keep this reference across
    // several calls; after the home scene is reloaded it must be fetched again.
    SkinShopMgr& Open() {
        Press("SkinShopButton");
        run.StepSeconds(0.3);
        EXPECT_EQ(Nav().currentPage, "SkinPage");
        return *world.FindObjectOfType<SkinShopMgr>();
    }
    game::UIManager& Nav() { return *world.FindObjectOfType<game::UIManager>(); }
    void Press(const std::string& name) { testing_support::PressButton(world, name); }
    // World::Find passes over hidden objects, so a null result means that the object is absent or
    // hidden.
    bool Shown(const std::string& name) const { return world.Find(name) != nullptr; }
    engine::Button& ButtonOf(const std::string& name) {
        engine::GameObject* o = world.Find(name);
        EXPECT_TRUE(o) << name << " is not shown";
        return *o->GetComponent<engine::Button>();
    }
    std::string Text(const std::string& name) { return testing_support::TextOf(world, name); }
    // Counts recorded lines that contain the text anywhere, so a short text matches more than one
    // kind of event, and a line counts once however often the text occurs in it.
    int Count(const std::string& what) const {
        const auto lines = analytics.Described();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.find(what) != std::string::npos;
        }));
    }
    // Unlocks the coin skins outside the given list, which leaves exactly that list for the draw.
    static void OwnCoinSkinsBut(const std::vector<int>& left) {
        for (int skin : GameConfig::skinCoinDefaults)
            if (std::find(left.begin(), left.end(), skin) == left.end())
                GameConfig::UnlockSkin(skin);
    }

    // Members are destroyed from the last to the first. The kept answers and the runner, which
    // refers to the world, go before the world, and the world goes before the recorder and the
    // saved profile.
    engine::LogCapture log;
    testing_support::SavedProfile profile;
    engine::RecordingAnalytics analytics;
    engine::World world;
    engine::HeadlessRunner run{world};
    std::vector<MainMenuManager::Answer> pending;
};

// Tab numbers are 0 for premium, 1 for rescue and 2 for coin. A tab request lives in a static of
// the home UI until the shop opens and takes it.
TEST_F(SkinShopTest, OpeningShowsThePremiumTabOrTheTabTheHomeAskedFor) {
    GameConfig::SetSelectedSkin(0);
    SkinShopMgr& shop = Open();
    EXPECT_EQ(shop.currentTab(), 0);
    EXPECT_EQ(shop.skinIndex, 2) << "the premium tab's lead skin";
    EXPECT_TRUE(Shown("PremiumScroll"));
    EXPECT_FALSE(Shown("CoinScroll"));
    EXPECT_TRUE(Shown("PremiumTabOn"));
    EXPECT_FALSE(Shown("PremiumTabOff"));
    EXPECT_TRUE(Shown("SkinTryButton"));
    EXPECT_TRUE(Shown("SkinPremiumInfoButton"));
    Press("SkinPremiumInfoButton");
    EXPECT_TRUE(Shown("ShopPremiumInfoPopup"));
    Press("SkinShopCloseButton");  // the back key's button closes the info first
    EXPECT_FALSE(Shown("ShopPremiumInfoPopup"));
    EXPECT_EQ(Nav().currentPage, "SkinPage");
    Press("SkinShopCloseButton");
    EXPECT_EQ(Nav().currentPage, "HomePage");

    // The closing page gets time to finish before the shop button is pressed again.
    run.StepSeconds(0.5);
    // The request has to come before Open(), as it is read while the page opens.
    SkinShopMgr::RequestTab(2);
    Open();
    EXPECT_EQ(shop.currentTab(), 2);
    EXPECT_EQ(Text("SkinCostText"), "10000");
    EXPECT_EQ(game::HomeSkinUI::skinShopTabIndex, game::HomeSkinUI::kNoTab)
        << "the request is used once";
    Press("SkinShopCloseButton");
    run.StepSeconds(0.5);
    Open();
    EXPECT_EQ(shop.currentTab(), 0) << "the tab is not remembered";
}

TEST_F(SkinShopTest, TilesShowLockWornMarkAndPreviewAndATapChecksTheirSkin) {
    GameConfig::UnlockSkin(12);
    GameConfig::SetSelectedSkin(12);
    SkinShopMgr& shop = Open();
    Press("CoinTab");
    EXPECT_EQ(shop.skinIndex, 12) << "the coin tab opens on the worn coin skin";
    EXPECT_EQ(Text("SkinSelectButtonText"), "Selected");
    // Looks for the child through the tile's transform, which also finds hidden children, so
    // activeSelf decides. A missing tile or child counts as not shown; that is why each mark is
    // expected on one tile as well as off the other.
    auto tileChild = [&](int skin, const char* child) {
        engine::GameObject* tile = world.Find("SkinTile" + std::to_string(skin));
        return tile && tile->transform().Find(child) &&
               tile->transform().Find(child)->gameObject().activeSelf();
    };
    EXPECT_FALSE(tileChild(12, "Lock"));
    EXPECT_TRUE(tileChild(12, "Check"));
    EXPECT_TRUE(tileChild(13, "Lock"));
    EXPECT_FALSE(tileChild(13, "Check"));
    EXPECT_TRUE(tileChild(12, "PreviewMark"));
    EXPECT_FALSE(tileChild(13, "PreviewMark"));

    // The tap moves the preview from 12 to 13 without wearing it. Skin 13 isn't owned, so the try
    // button takes the place of the select button.
    Press("SkinTile13");
    EXPECT_EQ(shop.skinIndex, 13);
    EXPECT_TRUE(tileChild(13, "PreviewMark"));
    EXPECT_FALSE(tileChild(12, "PreviewMark"));
    EXPECT_EQ(shop.skinShopType, SkinShopType::Coin);
    EXPECT_TRUE(Shown("SkinTryButton"));
    EXPECT_FALSE(Shown("SkinSelectButton"));
    EXPECT_EQ(Text("SkinInfoText"), "Comes out of the random draw");
}

TEST_F(SkinShopTest, ADrawPaysOnceFlashesNotOwnedSkinsAndGivesTheLastOne) {
    // The seed makes the run repeatable, yet the checks below hold for any draw: they test ranges
    // and membership, not particular skins.
    engine::Random::Seed(7);
    // A draw costs 10000, so 25000 leaves 15000. That is enough for a second draw, which means a
    // wrongly repeated payment would show as 5000 and not be hidden by a lack of coins.
    GameConfig::SetGold(25000.0f);
    OwnCoinSkinsBut({13, 17, 14});
    SkinShopMgr& shop = Open();
    Press("CoinTab");
    // Drops the events sent while the page opened, so the counts below belong to the draw alone.
    analytics.Clear();
    Press("SkinRandomButton");
    ASSERT_TRUE(shop.randoming);
    EXPECT_EQ(GameConfig::Gold(), 15000.0f);
    EXPECT_EQ(Text("SkinShopCoinText"), "15000");
    EXPECT_EQ(Count("SkinShop=RequestRandom"), 1);
    EXPECT_EQ(Count("SkinShop=StartRandom"), 1);
    // While a draw runs, the close and ad buttons stay visible but can't be used, whereas the
    // random, try and select buttons are hidden.
    EXPECT_FALSE(ButtonOf("SkinShopCloseButton").interactable);
    EXPECT_FALSE(ButtonOf("CoinAdsButton").interactable);
    EXPECT_FALSE(ButtonOf("HeartAdsButton").interactable);
    EXPECT_FALSE(Shown("SkinRandomButton"));
    EXPECT_FALSE(Shown("SkinTryButton"));
    EXPECT_FALSE(Shown("SkinSelectButton"));

    // The sequence of flashes is fixed when the draw starts, and its last entry is the prize. The
    // copy keeps it for the checks made after the draw has ended.
    const std::vector<int> flashes = shop.drawFlashes();
    ASSERT_GE(flashes.size(), 20u);
    ASSERT_LE(flashes.size(), 39u);
    for (int f : flashes)
        EXPECT_TRUE(f == 13 || f == 17 || f == 14) << f;

    // A tap on a tile, a second draw and a tab change wait for the draw to end.
    Press("SkinTile10");
    Press("PremiumTab");
    // Called directly because the random button is hidden at this point; the method itself has to
    // refuse a second draw.
    shop.StartRandom();
    EXPECT_EQ(shop.skinShopType, SkinShopType::Coin);
    EXPECT_NE(shop.skinIndex, 10);
    EXPECT_EQ(GameConfig::Gold(), 15000.0f);

    // A flash lasts 0.2 s, and the extra half second covers the ending. With 20 flashes that makes
    // 4.5 s, with 39 it makes 8.3 s.
    run.StepSeconds(0.2 * static_cast<double>(flashes.size()) + 0.5);
    EXPECT_FALSE(shop.randoming);
    const int result = flashes.back();
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(result));
    EXPECT_EQ(GameConfig::SelectedSkin(), result);
    EXPECT_EQ(shop.skinIndex, result);
    EXPECT_EQ(GameConfig::Gold(), 15000.0f) << "paid once";
    // Of the three skins that flashed, only the prize may be unlocked; having flashed isn't enough
    // to own one.
    int owned = 0;
    for (int s : {13, 17, 14})
        owned += GameConfig::IsUnlockedSkin(s);
    EXPECT_EQ(owned, 1);
    EXPECT_TRUE(ButtonOf("SkinShopCloseButton").interactable);
    EXPECT_TRUE(ButtonOf("CoinAdsButton").interactable);
    EXPECT_TRUE(Shown("SkinRandomButton")) << "two coin skins are still to win";
    EXPECT_EQ(Text("SkinSelectButtonText"), "Selected");
}

TEST_F(SkinShopTest, WithOneCoinSkinLeftTheDrawGivesItAtOnceAndTheRandomButtonGoes) {
    // Exactly the price, so the draw must accept an equal amount and leave 0.
    GameConfig::SetGold(10000.0f);
    OwnCoinSkinsBut({19});
    SkinShopMgr& shop = Open();
    Press("CoinTab");
    Press("SkinRandomButton");
    // With a single candidate there is nothing to choose, so the draw is over within the press and
    // no frames are stepped before the checks.
    EXPECT_FALSE(shop.randoming);
    EXPECT_EQ(shop.drawFlashes(), std::vector<int>{19});
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(19));
    EXPECT_EQ(GameConfig::SelectedSkin(), 19);
    EXPECT_EQ(GameConfig::Gold(), 0.0f);
    EXPECT_FALSE(Shown("SkinRandomButton")) << "every coin skin is owned";
    // The purse is filled again so that the refused draw can't be explained by missing coins: only
    // the empty list of candidates stops it.
    GameConfig::SetGold(10000.0f);
    shop.StartRandom();
    EXPECT_EQ(GameConfig::Gold(), 10000.0f) << "nothing left to draw: nothing is paid";
}

TEST_F(SkinShopTest, TooFewCoinsOpenTheCoinRequestAndPayNothing) {
    // One coin below the price of 10000, the largest whole amount that must still be refused.
    GameConfig::SetGold(9999.0f);
    Open();
    Press("CoinTab");
    analytics.Clear();
    Press("SkinRandomButton");
    EXPECT_EQ(Nav().currentPage, game::CoinRequestUI::kPage);
    EXPECT_EQ(GameConfig::Gold(), 9999.0f);
    EXPECT_TRUE(game::CoinSkinsNotOwned().size() == 9u);
    EXPECT_EQ(Count("StartRandom"), 0);
    run.StepSeconds(0.3);
    EXPECT_EQ(Text("CoinRequestAmount"), "+1500");
    EXPECT_TRUE(Shown("SkinShopPopup")) << "the shop stays behind the popup";

    Press("CoinRequestGetButton");
    ASSERT_EQ(pending.size(), 1u);
    // A cancelled video leaves the gold alone and the request open, so the same button can ask
    // again.
    pending.back()(false);
    EXPECT_EQ(GameConfig::Gold(), 9999.0f);
    Press("CoinRequestGetButton");
    // Answers are added and not taken out, so the second request is the second entry and back() is
    // the newest.
    ASSERT_EQ(pending.size(), 2u);
    pending.back()(true);
    // 9999 plus the offered 1500 gives 11499, and the shop's own counter behind the popup must
    // follow at once.
    EXPECT_EQ(GameConfig::Gold(), 11499.0f);
    EXPECT_EQ(Text("SkinShopCoinText"), "11499");
    EXPECT_EQ(Count("Cancel=CoinInRequest"), 1);
    EXPECT_EQ(Count("Completed=CoinInRequest"), 1);
    // Closing the request leads back to the shop page it was opened from, not to the home page.
    Press("CoinRequestCloseButton");
    EXPECT_EQ(Count("RequestCoin=ClosePopup"), 1);
    EXPECT_EQ(Nav().currentPage, "SkinPage");
}

TEST_F(SkinShopTest, ARescueSkinTakesAnAdOnceItsLevelIsReached) {
    // Skin 1 at position 0 (level 3), skin 3 at position 1 (level 15).
    GameConfig::SetLevelUnlocked(3);
    // Unlocked level 3 equals the level skin 1 asks for, so reaching it exactly is enough to get
    // the skin. Skin 3 asks for 15 and can only be tried.
    SkinShopMgr::RequestTab(1);
    SkinShopMgr& shop = Open();
    EXPECT_EQ(shop.skinIndex, 1);
    EXPECT_TRUE(Shown("SkinGetButton"));
    EXPECT_FALSE(Shown("SkinTryButton"));
    Press("SkinTile3");
    EXPECT_FALSE(Shown("SkinGetButton"));
    EXPECT_TRUE(Shown("SkinTryButton"));
    EXPECT_EQ(Text("SkinInfoText"), "Free them in level 15");

    Press("SkinTile1");
    Press("SkinGetButton");
    ASSERT_EQ(pending.size(), 1u);
    pending.back()(false);
    EXPECT_FALSE(GameConfig::IsUnlockedSkin(1)) << "a cancelled video gives nothing";
    Press("SkinGetButton");
    // The second request is answered as completed: the skin becomes owned and worn in one step,
    // and the button changes from get to select.
    pending.back()(true);
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(1));
    EXPECT_EQ(GameConfig::SelectedSkin(), 1);
    EXPECT_TRUE(Shown("SkinSelectButton"));
    EXPECT_FALSE(Shown("SkinGetButton"));
    EXPECT_EQ(Count("Cancel=GetSkinInShop"), 1);
    EXPECT_EQ(Count("Completed=GetSkinInShop"), 1);
    // The recorder isn't cleared in this test, so this counts the events since the fixture was set
    // up.
    EXPECT_EQ(Count("SkinTracking"), 2);
}

TEST_F(SkinShopTest, ATryWearsTheSkinRemembersTheOwnedOneAndStartsTheLevel) {
    struct Case {
        int worn;
        bool wornOwned;
        int remembered;
    };
    // Only an owned skin is remembered for later. The first round leaves 16 there; the second
    // wears skin 5 without owning it and must replace that 16 with 0.
    for (const Case& c : {Case{16, true, 16}, Case{5, false, 0}}) {
        SCOPED_TRACE(c.worn);
        if (c.wornOwned) GameConfig::UnlockSkin(c.worn);
        GameConfig::SetSelectedSkin(c.worn);
        Open();
        Press("SkinTile7");
        Press("SkinTryButton");
        ASSERT_FALSE(pending.empty());
        pending.back()(true);
        EXPECT_EQ(GameConfig::LastSelectedSkin(), c.remembered);
        EXPECT_EQ(GameConfig::SelectedSkin(), 7);
        EXPECT_FALSE(GameConfig::IsUnlockedSkin(7)) << "a tried skin stays not owned";
        // Waits for the scene change itself, with an upper limit, so the test doesn't depend on
        // how long the transition takes. Level 4 is scene index 5.
        run.StepUntil([&] { return world.activeSceneIndex() != 1; }, 120);
        EXPECT_EQ(world.activeSceneIndex(), 5) << "the current level (4) starts";
        // Brings the home scene back for the next round, whose Open() looks for its button.
        MainMenuManager::isHome = true;
        world.LoadSceneNow(1);
        run.StepSeconds(0.5);
    }
}

TEST_F(SkinShopTest, SelectWearsAnOwnedSkinAndCelebrates) {
    GameConfig::UnlockSkin(22);
    SkinShopMgr& shop = Open();
    Press("SkinTile22");
    EXPECT_EQ(Text("SkinSelectButtonText"), "Select");
    // Events from opening the page and tapping the tile are dropped, so the single tracking event
    // comes from the select button.
    analytics.Clear();
    Press("SkinSelectButton");
    EXPECT_EQ(GameConfig::SelectedSkin(), 22);
    EXPECT_EQ(Text("SkinSelectButtonText"), "Selected");
    EXPECT_EQ(shop.skinIndex, 22);
    EXPECT_EQ(Count("SkinTracking"), 1);

    // The celebration holds the showcase poses for 5 s, or until the page opens again.
    ASSERT_TRUE(shop.randomAnimPlayer);
    EXPECT_FALSE(shop.randomAnimPlayer->enabled());
    // Just past the 5 s of the celebration, so the player must have been switched on again by the
    // timer.
    run.StepSeconds(5.2);
    EXPECT_TRUE(shop.randomAnimPlayer->enabled());
    // Pressing select on the skin already worn starts the celebration anew.
    Press("SkinSelectButton");
    EXPECT_FALSE(shop.randomAnimPlayer->enabled());
    Press("SkinShopCloseButton");
    run.StepSeconds(0.5);
    Open();
    // Only about 0.8 s have passed since that press (0.5 s here and 0.3 s in Open), so it is the
    // reopening and not the timer that ended the celebration.
    EXPECT_TRUE(shop.randomAnimPlayer->enabled());
}

}  // namespace
