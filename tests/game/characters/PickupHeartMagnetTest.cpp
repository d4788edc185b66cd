// Hearts and magnets in a level: free and paid variants, their profile counters, the ad flow.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/Reachability.h"
#include "game/ads/AdsMessagePanel.h"
#include "game/characters/CharacterController.h"
#include "game/characters/HeartInGame.h"
#include "game/characters/MagnetItem.h"
#include "game/characters/PickupTestWorld.h"
#include "game/core/AnalyticsService.h"
#include "game/core/GameConfig.h"

namespace {

using engine::GameObject;
using game::GameConfig;
using pickup_test::MapObject;

// The property text that makes a placed heart or magnet a paid one, which pays only after a
// rewarded video. The same object built without it is the free variant and pays at the touch.
const std::string kPaid = R"({"name":"isAds","type":"bool","value":true})";

// The world, store, ads and analytics used by the tests all come from the base class; this type
// only gives the tests their own suite name.
class PickupHeartMagnetTest : public pickup_test::PickupTestWorld {};

// Two overlaps in one step must still make a single payment. The balance goes from 1 to 1 +
// HeartAdReward, one UpdateCoin event is sent and the free heart counter ends at 1, not 2.
TEST_F(PickupHeartMagnetTest, AFreeHeartPaysTwoHeartsOnceEvenWhenBothCharactersTouchIt) {
    MakeApi();
    GameObject& heart = One({"Heart", {5, 5}});
    GameObject& fire = Character("Player");
    GameObject& ice = Character("PlayerIce");
    int updates = 0;
    game::EventDispatcher::RegisterListener(nullptr, game::EventID::UpdateCoin, 1,
                                            [&](auto*, auto&) { updates++; });
    // The idle state is checked before either character is moved, so the later change can only
    // come from the touch.
    run.Step(2);
    ASSERT_TRUE(heart.activeSelf());
    EXPECT_EQ(heart.GetComponent<game::HeartInGame>()->loopAnimation, "collect");

    // Both arrive in the same physics step.
    MoveTo(fire, {5.0f, 5.0f});
    MoveTo(ice, {5.2f, 5.0f});
    run.Step(3);
    EXPECT_FALSE(heart.activeSelf());
    EXPECT_FLOAT_EQ(GameConfig::Heart(), 1.0f + GameConfig::HeartAdReward);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(store->GetInt("GetFreeHeart"), 1);
}

TEST_F(PickupHeartMagnetTest, AfterTheFirstFreeHeartOnlyPaidHeartsAreOffered) {
    MakeApi();
    // A counter of exactly 1 marks the free heart as used. It is written before the level is
    // built, so the free heart hides itself while the paid one beside it stays.
    store->SetInt("GetFreeHeart", 1);
    auto built = Build({{"Heart", {2, 2}}, {"Heart", {6, 2}, kPaid}});
    run.Step(1);
    EXPECT_FALSE(built[0]->activeSelf()) << "free heart on a second visit";
    EXPECT_TRUE(built[1]->activeSelf()) << "paid heart";
    EXPECT_EQ(built[1]->GetComponent<game::HeartInGame>()->loopAnimation, "free");

    // Any other stored value than exactly 1 still offers the free heart.
    store->SetInt("GetFreeHeart", 2);
    EXPECT_TRUE(One({"Heart", {9, 2}}).activeSelf());
}

TEST_F(PickupHeartMagnetTest, APaidHeartTouchedOfflineShowsTheToastRecordsCancelAndStays) {
    // With this switch off the touch asks for the video directly. With it on the request would
    // wait in the AdsMessagePanel for a press on its button.
    MakeApi([](game::API& a) { a.gameRemote.UseAdsInGameMessage = false; });
    engine::Reachability::SetReachable(false);
    GameObject& heart = One({"Heart", {5, 5}, kPaid});
    GameObject& fire = Character("Player");
    run.Step(1);
    // Drops whatever was logged while the level was set up, so that AdLines holds only what the
    // touch causes.
    analytics.Clear();
    MoveTo(fire, {5, 5});
    run.Step(3);
    EXPECT_TRUE(heart.activeSelf());
    EXPECT_FLOAT_EQ(GameConfig::Heart(), 1.0f);
    EXPECT_EQ(toastText->text, "Video Ads are unavailable at the moment");
    // The request names the placement (sent with the impression); the answer records Cancel.
    EXPECT_EQ(game::AnalyticsService::rewardIDIP, game::RewardID::LiveInGame);
    EXPECT_EQ(AdLines(), (std::vector<std::string>{"analytics RewardVideoAd Cancel=LiveInGame"}));
    EXPECT_EQ(store->GetInt("GetFreeHeart"), 0) << "a paid heart is not the free one";

    // Walking out and in again offers the video again.
    MoveTo(fire, {-20, -20});
    // These steps let the physics see the character outside the trigger. Without them the two
    // moves would fall together and the return would not count as a new touch.
    run.Step(2);
    MoveTo(fire, {5, 5});
    run.Step(2);
    // The log was not cleared in between, so two lines mean one for each touch. Staying on the
    // heart for the three steps above added only one.
    EXPECT_EQ(AdLines().size(), 2u);
    EXPECT_TRUE(heart.activeSelf());
}

// The touch only starts the request: the heart stays in the level and the balance stays at 1 until
// the video is answered. A watched video then takes the balance from 1 to 3 and removes the heart.
TEST_F(PickupHeartMagnetTest, APaidHeartPaysOnlyAfterTheVideoWasWatched) {
    game::API& api = OnlineApi();
    api.gameRemote.UseAdsInGameMessage = false;
    GameObject& heart = One({"Heart", {5, 5}, kPaid});
    GameObject& ice = Character("PlayerIce");
    run.Step(1);
    analytics.Clear();
    MoveTo(ice, {5, 5});
    run.Step(2);
    EXPECT_TRUE(heart.activeSelf()) << "waiting for the video";
    AnswerVideo(true);
    EXPECT_FALSE(heart.activeSelf());
    EXPECT_FLOAT_EQ(GameConfig::Heart(), 3.0f);
    // The whole list is compared, so the order counts too: the impression comes first, then the
    // completion, and nothing else is logged.
    EXPECT_EQ(AdLines(),
              (std::vector<std::string>{"analytics RewardVideoAd Impression=LiveInGame",
                                        "analytics RewardVideoAd Completed=LiveInGame"}));
}

// Here the touch does not start a video. It leaves an action pending in the panel, WatchAd runs
// that action, and the answer to the video pays and hides the pickup. The heart and then the
// magnet go through the same panel, so it has to be free again after the first offer.
TEST_F(PickupHeartMagnetTest, WithTheAdOfferSwitchOnThePanelOffersThePaidPickups) {
    OnlineApi();  // UseAdsInGameMessage is on by default
    world.BeginBuild();
    GameObject& panelObject = world.CreateObject("AdsMessagePanel");
    auto& panel = panelObject.AddComponent<game::AdsMessagePanel>();
    // The part of the panel that becomes visible with an offer. It is a child of the panel and is
    // assigned before the build ends and the first step runs.
    panel.content = &world.CreateObject("Content", &panelObject.transform());
    world.EndBuild();

    auto built = Build({{"Heart", {2, 2}, kPaid}, {"Magnet", {8, 2}, kPaid}});
    GameObject& fire = Character("Player");
    run.Step(1);
    analytics.Clear();
    MoveTo(fire, {2, 2});
    run.Step(2);
    ASSERT_TRUE(panel.hasPendingAction());
    EXPECT_TRUE(panel.content->activeSelf());
    panel.WatchAd();
    AnswerVideo(true);
    EXPECT_FALSE(built[0]->activeSelf());
    EXPECT_FLOAT_EQ(GameConfig::Heart(), 3.0f);

    ads.SetRewardedReady(true);  // the next video has loaded
    MoveTo(fire, {8, 2});
    run.Step(2);
    panel.WatchAd();
    AnswerVideo(true);
    EXPECT_FALSE(built[1]->activeSelf());
    EXPECT_FLOAT_EQ(GameConfig::MagnetTime(), 90.0f);
    const auto lines = AdLines();
    // Searched for instead of comparing the whole list, because each offer logs other lines as
    // well. What matters is that both placements end as completed.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "analytics RewardVideoAd Completed=LiveInGame"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "analytics RewardVideoAd Completed=MagnetGame"),
              lines.end());
}

// Each free magnet raises the stored counter and adds its seconds to the time already there. Once
// the counter stands at 2, a newly built level hides its free magnets.
TEST_F(PickupHeartMagnetTest, FreeMagnetsCountAndHideFromTheLevelAfterTheSecond) {
    game::API& api = MakeApi();
    // A value set for this test, to show that the length comes from the remote settings: the total
    // is 45 after the first magnet and 90 after the second.
    api.gameRemote.MagnetTime = 45.0f;
    GameObject& fire = Character("Player");
    for (int taken = 0; taken < 2; ++taken) {
        // The x position is 4 in the first round and 8 in the second. The character still stands
        // at 4 when the second magnet is built, so a magnet in the same place could be taken
        // before the check that it is active.
        GameObject& magnet = One({"Magnet", {4.0f + 4.0f * taken, 3}});
        run.Step(1);
        ASSERT_TRUE(magnet.activeSelf()) << taken;
        MoveTo(fire, {4.0f + 4.0f * taken, 3});
        run.Step(2);
        EXPECT_FALSE(magnet.activeSelf());
        EXPECT_EQ(store->GetInt("GetFreeMagnet"), taken + 1);
        EXPECT_FLOAT_EQ(GameConfig::MagnetTime(), 45.0f * (taken + 1));
    }
    // The next level: free magnets are gone, paid ones stay.
    auto built = Build({{"Magnet", {20, 3}}, {"Magnet", {24, 3}, kPaid}});
    run.Step(1);
    EXPECT_FALSE(built[0]->activeSelf());
    EXPECT_TRUE(built[1]->activeSelf());
    // The rule is "exactly 2": a third one taken some other way shows them again.
    store->SetInt("GetFreeMagnet", 3);
    GameObject& again = One({"Magnet", {28, 3}});
    run.Step(1);
    EXPECT_TRUE(again.activeSelf());
}

TEST_F(PickupHeartMagnetTest, AMagnetIsNotTakenByOtherObjectsAndAPaidOneWaitsForTheVideo) {
    game::API& api = OnlineApi();
    api.gameRemote.UseAdsInGameMessage = false;
    GameObject& paid = One({"Magnet", {5, 5}, kPaid});
    GameObject& box = Character("box");
    GameObject& fire = Character("Player");
    run.Step(1);
    MoveTo(box, {5, 5});
    run.Step(2);
    EXPECT_TRUE(paid.activeSelf());
    EXPECT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 0);

    // The box leaves first, so that the fire character is the only one touching the magnet when
    // the video is asked for.
    MoveTo(box, {-30, 0});
    MoveTo(fire, {5, 5});
    run.Step(2);
    // False means that the video was closed without being watched: the magnet stays in the level
    // and its time stays at 0.
    AnswerVideo(false);
    EXPECT_TRUE(paid.activeSelf());
    EXPECT_FLOAT_EQ(GameConfig::MagnetTime(), 0.0f);
    const auto lines = AdLines();
    EXPECT_EQ(lines.back(), "analytics RewardVideoAd Cancel=MagnetGame");
}

// The paid heart stops the character as it asks for the video; the paid magnet lets it run on
// until the answer. Both release the controls when the answer comes, watched or not.
TEST_F(PickupHeartMagnetTest, APaidHeartReleasesTheControlsAtTheTouchAPaidMagnetAtTheAnswer) {
    game::API& api = OnlineApi();
    api.gameRemote.UseAdsInGameMessage = false;
    int releases = 0;
    // The hook is shared by all characters, so the count covers every release in the level.
    game::CharacterController::releaseControls = [&] { releases++; };
    auto built = Build({{"Heart", {5, 5}, kPaid}, {"Magnet", {15, 5}, kPaid}});
    GameObject& fire = Character("Player");
    run.Step(1);
    MoveTo(fire, {5, 5});
    run.Step(2);
    EXPECT_EQ(releases, 1) << "the heart, at the touch";
    // A refused video has to release the controls as well, which brings the count from 1 to 2.
    AnswerVideo(false);
    EXPECT_EQ(releases, 2) << "the heart, at the answer";
    EXPECT_TRUE(built[0]->activeSelf());

    ads.SetRewardedReady(true);  // the next video has loaded
    MoveTo(fire, {15, 5});
    run.Step(2);
    // Still 2 after the touch: unlike the heart, the magnet adds its only release when the answer
    // comes, for a total of 3.
    EXPECT_EQ(releases, 2) << "the magnet waits for the answer";
    AnswerVideo(true);
    EXPECT_EQ(releases, 3);
    EXPECT_FALSE(built[1]->activeSelf());
    EXPECT_FLOAT_EQ(GameConfig::MagnetTime(), 90.0f);
}

}  // namespace
