// The try-on pickup: hidden for a selected or owned skin, a watched ad puts the skin on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/characters/PickupTestWorld.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/elements/SkinInGame.h"

namespace {

using engine::GameObject;
using game::GameConfig;

// The number is written unquoted, as an int property needs: SkinField(7) ends in "value":7}.
std::string SkinField(int skin) {
    return R"({"name":"skinIndex","type":"int","value":)" + std::to_string(skin) + "}";
}

class SkinInGameTest : public pickup_test::PickupTestWorld {
protected:
    void SetUp() override {
        PickupTestWorld::SetUp();
        // The callback writes to this fixture, so it may run only while the fixture lives.
        game::EventDispatcher::RegisterListener(nullptr, game::EventID::UpdateShopSkin, 1,
                                                [this](auto*, auto&) { redressed++; });
    }
    // Counts matching entries, not matches: an entry holding the fragment twice still adds one.
    int CountLines(std::string_view fragment) const {
        int n = 0;
        for (const std::string& d : analytics.Described())
            if (d.find(fragment) != std::string::npos) n++;
        return n;
    }
    int redressed = 0;
};

TEST_F(SkinInGameTest, ThePickupIsOfferedOnlyForASkinNeitherSelectedNorOwned) {
    MakeApi();
    struct Case {
        const char* name;
        int selected;
        bool owned;
        bool shown;
    };
    const Case cases[] = {
        {"selected", 7, false, false},
        {"owned", 2, true, false},
        {"new", 2, false, true},
    };
    // Moved on by 5 before each use, so the three pickups stand apart at x 5, 10 and 15.
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics.Clear();
        // Wiped first, so that skin 7, unlocked in the "owned" case, is not still owned in the
        // "new" one. The selection and the unlock follow, since a later wipe would undo them.
        store->DeleteAll();
        GameConfig::SetSelectedSkin(c.selected);
        if (c.owned) GameConfig::UnlockSkin(7);
        GameObject& pickup = One({"TryOnSkin", {x += 5.0f, 3.0f}, SkinField(7)});
        run.Step(2);
        EXPECT_EQ(pickup.activeSelf(), c.shown);
        EXPECT_EQ(CountLines("TrySkinInGame"), c.shown ? 1 : 0) << "the ad display is counted";
        if (c.shown) {
            EXPECT_TRUE(pickup.GetComponent<game::SkinInGame>()->dressed());
        }
    }
    // The shown pickup dressed its pair in the offered skin.
    EXPECT_TRUE(log.AnyContaining("yen skin id:7"));
}

TEST_F(SkinInGameTest, AWatchedAdPutsTheSkinOnAndRemembersAnOwnedSelection) {
    game::API& api = OnlineApi();
    api.gameRemote.UseAdsInGameMessage = false;
    struct Case {
        int selected;
        bool selectedOwned;
        int lastSelected;
    };
    float x = 0.0f;
    // Only an owned selection is remembered. The second round begins with 4 left over from the
    // first, so its expected 0 has to be written during that round.
    for (Case c : {Case{4, true, 4}, Case{5, false, 0}}) {
        SCOPED_TRACE(c.selected);
        redressed = 0;
        GameConfig::SetSelectedSkin(c.selected);
        if (c.selectedOwned) GameConfig::UnlockSkin(c.selected);
        GameObject& pickup = One({"TryOnSkin", {x += 6.0f, 3.0f}, SkinField(9)});
        GameObject& fire = Character("Player");
        run.Step(2);
        // Drops the first round's completion entry too, which would otherwise make the count below
        // 2 in the second round.
        analytics.Clear();
        ads.SetRewardedReady(true);
        MoveTo(fire, {x, 3.0f});
        run.Step(2);
        EXPECT_EQ(GameConfig::SelectedSkin(), c.selected) << "nothing before the ad";
        AnswerVideo(true);
        EXPECT_EQ(GameConfig::SelectedSkin(), 9);
        EXPECT_EQ(GameConfig::LastSelectedSkin(), c.lastSelected);
        EXPECT_FALSE(GameConfig::IsUnlockedSkin(9)) << "tried on, not owned";
        EXPECT_EQ(redressed, 1);
        EXPECT_FALSE(pickup.activeSelf());
        EXPECT_EQ(CountLines("Completed=TrySkinInGame"), 1);
        // The player leaves before the next pickup is placed at x 12, so that round starts
        // untouched.
        MoveTo(fire, {-40.0f, -40.0f});
        run.Step(2);
    }
}

TEST_F(SkinInGameTest, AFailedAdChangesNothingAndTheNextTouchOffersAgain) {
    game::API& api = OnlineApi();
    api.gameRemote.UseAdsInGameMessage = false;
    GameConfig::SetSelectedSkin(3);
    // Differs from the selected 3, so a failed ad that stored the selection as the last one would
    // show up as 3.
    GameConfig::SetLastSelectedSkin(100);
    GameObject& pickup = One({"TryOnSkin", {5.0f, 3.0f}, SkinField(11)});
    GameObject& ice = Character("PlayerIce");
    run.Step(2);
    MoveTo(ice, {5.0f, 3.0f});
    run.Step(2);
    AnswerVideo(false);
    EXPECT_TRUE(pickup.activeSelf());
    EXPECT_EQ(GameConfig::SelectedSkin(), 3);
    EXPECT_EQ(GameConfig::LastSelectedSkin(), 100);
    EXPECT_EQ(redressed, 0);
    EXPECT_EQ(CountLines("Cancel=TrySkinInGame"), 1);

    // The character has to leave and come back, as the second offer belongs to a new touch.
    MoveTo(ice, {-40.0f, 0.0f});
    run.Step(2);
    ads.SetRewardedReady(true);
    MoveTo(ice, {5.0f, 3.0f});
    run.Step(40);
    // The total includes the first touch's ad, so 2 means a single new offer, even though the
    // character stands on the pickup for 40 steps.
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 2);
}

}  // namespace
