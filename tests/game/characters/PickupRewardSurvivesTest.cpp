// A rewarded video watched for a paid pickup pays through the facade, which outlives the level:
// the level may be gone when the video closes. While a full-screen ad is up the level's time
// stands still.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/characters/PickupTestWorld.h"
#include "game/core/GameConfig.h"

namespace {

using engine::GameObject;
using engine::Time;
using game::GameConfig;

const std::string kPaid = R"({"name":"isAds","type":"bool","value":true})";

class PickupRewardSurvivesTest : public pickup_test::PickupTestWorld {
protected:
    // The facade online with a video ready, the pickups asking for it directly, and a home
    // scene to leave the level for.
    void SetUp() override {
        PickupTestWorld::SetUp();
        OnlineApi().gameRemote.UseAdsInGameMessage = false;
        world.scenes().Add(1, "Home", [](engine::World& w) { w.CreateObject("HomeRoot"); });
    }
    // Touches the pickup with the fire character (which asks for its video).
    void Touch(GameObject& pickup) {
        GameObject& fire = Character("Player");
        run.Step(1);
        analytics.Clear();
        MoveTo(fire, pickup.transform().position());
        run.Step(2);
    }
    // Waits out the loading overlay; the video comes on screen.
    void ShowTheVideo() {
        run.Step(40);
        ASSERT_EQ(ads.CountCalls("ShowRewardedAd reward-1"), 1);
        ads.Fire(engine::AdNotice::RewardedDisplayed, "reward-1");
    }
    void CloseTheVideo(bool watched) {
        if (watched) ads.Fire(engine::AdNotice::RewardedReceivedReward, "reward-1");
        ads.Fire(engine::AdNotice::RewardedHidden, "reward-1");
        run.Step(2);
    }
};

TEST_F(PickupRewardSurvivesTest, AVideoClosedAfterTheLevelWasLeftPaysOnlyWhenWatchedAndOnce) {
    struct Case {
        const char* type;
        bool watched;
        float hearts, magnetSeconds;
        const char* analyticsLine;
    };
    for (Case c :
         {Case{"Heart", true, 3.0f, 0.0f, "analytics RewardVideoAd Completed=LiveInGame"},
          Case{"Heart", false, 1.0f, 0.0f, "analytics RewardVideoAd Cancel=LiveInGame"},
          Case{"Magnet", true, 1.0f, 90.0f, "analytics RewardVideoAd Completed=MagnetGame"},
          Case{"Magnet", false, 1.0f, 0.0f, "analytics RewardVideoAd Cancel=MagnetGame"}}) {
        SCOPED_TRACE(std::string(c.type) + (c.watched ? " watched" : " cancelled"));
        GameConfig::SetHeart(1.0f);
        GameConfig::SetMagnetTime(0.0f);
        ads.SetRewardedReady(true);
        ads.ClearCalls();
        GameObject& pickup = One({c.type, {5, 5}, kPaid});
        engine::Ref<GameObject> pickupRef(&pickup);
        Touch(pickup);
        ShowTheVideo();

        // The level is replaced by home under the video: the pickup is destroyed with it.
        ASSERT_TRUE(world.LoadSceneNow("Home"));
        run.Step(1);
        ASSERT_FALSE(pickupRef) << "the pickup went with its level";
        EXPECT_FLOAT_EQ(GameConfig::Heart(), 1.0f) << "nothing before the video closes";

        const int rewardsBefore = game::API::rewardCount();
        CloseTheVideo(c.watched);
        EXPECT_FLOAT_EQ(GameConfig::Heart(), c.hearts);
        EXPECT_FLOAT_EQ(GameConfig::MagnetTime(), c.magnetSeconds);
        EXPECT_EQ(game::API::rewardCount(), rewardsBefore + (c.watched ? 1 : 0));
        std::vector<std::string> lines = AdLines();
        EXPECT_EQ(lines, (std::vector<std::string>{
                             std::string("analytics RewardVideoAd Impression=") +
                                 (c.type == std::string("Heart") ? "LiveInGame" : "MagnetGame"),
                             c.analyticsLine}));

        // Nothing more arrives later: the answer was used up.
        run.Step(30);
        EXPECT_FLOAT_EQ(GameConfig::Heart(), c.hearts);
        EXPECT_FLOAT_EQ(GameConfig::MagnetTime(), c.magnetSeconds);
    }
}

TEST_F(PickupRewardSurvivesTest, ATryOnWatchedAfterTheLevelWasLeftStillDressesThePlayer) {
    GameConfig::SetSelectedSkin(4);
    GameConfig::UnlockSkin(4);
    GameObject& pickup =
        One({"TryOnSkin", {5, 3}, R"({"name":"skinIndex","type":"int","value":9})"});
    Touch(pickup);
    ShowTheVideo();
    ASSERT_TRUE(world.LoadSceneNow("Home"));
    run.Step(1);
    CloseTheVideo(true);
    EXPECT_EQ(GameConfig::SelectedSkin(), 9);
    EXPECT_EQ(GameConfig::LastSelectedSkin(), 4);
    EXPECT_EQ(AdLines().back(), "analytics RewardVideoAd Completed=TrySkinInGame");
}

// The level's clock stops while the video is up and goes back to what it was after; a time
// scale set by someone else under the ad (a scene load) is left as it is.
TEST_F(PickupRewardSurvivesTest, TheLevelStandsStillUnderTheVideoAndResumesAsItWas) {
    struct Case {
        float before;
        float setUnderTheAd;  // < 0: nothing sets it
        float after;
    };
    float x = 0.0f;
    for (Case c : {Case{1.0f, -1.0f, 1.0f}, Case{0.0f, -1.0f, 0.0f}, Case{0.5f, 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.before);
        ads.SetRewardedReady(true);
        ads.ClearCalls();
        GameObject& heart = One({"Heart", {x += 6.0f, 5}, kPaid});
        Touch(heart);
        Time::SetTimeScale(c.before);  // the pause page, the revive offer, a slow motion
        ShowTheVideo();
        EXPECT_EQ(Time::timeScale(), 0.0f);
        const double gameTime = Time::time();
        const double realTime = Time::unscaledTime();
        run.Step(60);
        EXPECT_EQ(Time::time(), gameTime) << "the level stands still under the video";
        EXPECT_GT(Time::unscaledTime(), realTime);
        if (c.setUnderTheAd >= 0.0f) Time::SetTimeScale(c.setUnderTheAd);
        CloseTheVideo(true);
        EXPECT_EQ(Time::timeScale(), c.after);
        EXPECT_FALSE(heart.activeSelf());
        Time::SetTimeScale(1.0f);
        const double resumed = Time::time();
        run.Step(10);
        EXPECT_GT(Time::time(), resumed);
    }
}

}  // namespace
