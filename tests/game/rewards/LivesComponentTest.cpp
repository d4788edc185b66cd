// The stamina lives: consuming, refilling on the clock, and keeping the count across runs.
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/Text.h"
#include "game/rewards/LivesComponent.h"
#include "support/SavedProfile.h"

namespace {

using game::LivesComponent;
using std::chrono::minutes;
using std::chrono::seconds;

// Drives LivesComponent by a hand-moved clock: each component from Screen() reads the fixture's
// `now`, so lives refill only when a test changes that field. The count and the refill moment are
// kept in the saved profile, so a second component picks up where the first left off. Tests of
// stored values write them before calling Screen(), and tests of the texts must run a frame before
// reading them.
class LivesComponentTest : public ::testing::Test {
protected:
    LivesComponentTest() {
        auto at = engine::DateClock::ParseIso("2026-12-23T10:00:00");
        now = *at;
    }
    // The component as a screen carries it (a new one stands for a new run of the game).
    LivesComponent& Screen() {
        auto& lives = world.CreateObject("Lives").AddComponent<LivesComponent>();
        lives.maxLives = 5;
        lives.refillSeconds = 600.0;
        // The callback captures the fixture and not a copy of the time, so moving `now` later is
        // seen at the next call.
        lives.clock = [this] { return now; };
        return lives;
    }

    engine::LogCapture log;
    testing_support::SavedProfile profile;
    engine::World world;
    engine::HeadlessRunner run{world};
    engine::DateClock::TimePoint now;
};

TEST_F(LivesComponentTest, LivesAreTakenOnlyWhenEnoughAreThere) {
    LivesComponent& lives = Screen();
    EXPECT_EQ(lives.Lives(), 5) << "a fresh profile has a full set";
    EXPECT_TRUE(lives.ConsumeLives(3));
    EXPECT_EQ(lives.Lives(), 2);
    EXPECT_FALSE(lives.ConsumeLives(3));
    EXPECT_EQ(lives.Lives(), 2) << "a refused consume takes nothing";
    EXPECT_TRUE(lives.ConsumeLives(2));
    EXPECT_FALSE(lives.ConsumeLives(1));
    // Asking for zero succeeds even with nothing left, while a negative amount is refused.
    EXPECT_TRUE(lives.ConsumeLives(0));
    EXPECT_FALSE(lives.ConsumeLives(-1));
    EXPECT_EQ(lives.Lives(), 0);
}

TEST_F(LivesComponentTest, LivesRefillOnTheClockAcrossRunsOfTheGame) {
    {
        LivesComponent& lives = Screen();
        ASSERT_TRUE(lives.ConsumeLives(4));
        now += minutes(4);
        EXPECT_TRUE(lives.ConsumeLives(1));  // the wait for the next life goes on
        // The wait began with the first consume: 600 - 240 = 360 s.
        EXPECT_DOUBLE_EQ(lives.SecondsToNextLife(), 360.0);
        // Five lives are missing: one in 360 s, then four of 600 s each, 2760 s in all.
        EXPECT_DOUBLE_EQ(lives.SecondsToFull(), 360.0 + 4 * 600.0);
    }
    // The game closes; 23 minutes later it runs again.
    profile.Reopen();
    // 27 minutes have now passed since the first consume: two whole waits and 7 minutes of the
    // third, which leaves 180 s.
    now += minutes(23);
    LivesComponent& lives = Screen();
    EXPECT_EQ(lives.Lives(), 2);  // lives at 10 and 20 minutes after the first consume
    EXPECT_DOUBLE_EQ(lives.SecondsToNextLife(), 180.0);
    now += minutes(3);
    EXPECT_EQ(lives.Lives(), 3);
    // Five hours would be worth 30 lives.
    now += std::chrono::hours(5);
    EXPECT_EQ(lives.Lives(), 5) << "never above the maximum";
    EXPECT_EQ(profile->GetString(LivesComponent::kRefillKey, "?"), "");
    // Full again: a new consume starts a fresh 10-minute wait.
    EXPECT_TRUE(lives.ConsumeLives(1));
    EXPECT_DOUBLE_EQ(lives.SecondsToNextLife(), 600.0);
}

TEST_F(LivesComponentTest, AClockSetBackNeitherGivesNorTakesLives) {
    LivesComponent& lives = Screen();
    ASSERT_TRUE(lives.ConsumeLives(2));
    now -= std::chrono::hours(30);
    EXPECT_EQ(lives.Lives(), 3);
    EXPECT_DOUBLE_EQ(lives.SecondsToNextLife(), 600.0) << "the wait restarts from now";
    // The fourth life comes 10 minutes after the new, earlier time, not after the original
    // consume.
    now += minutes(10);
    EXPECT_EQ(lives.Lives(), 4);
}

TEST_F(LivesComponentTest, ADamagedRefillMomentIsReportedAndReadAsAFullSet) {
    // The stored count of 1 is given up along with the unreadable moment.
    profile->SetInt(LivesComponent::kLivesKey, 1);
    profile->SetString(LivesComponent::kRefillKey, "yesterday");
    LivesComponent& lives = Screen();
    EXPECT_EQ(lives.Lives(), 5);
    EXPECT_TRUE(log.AnyContaining("StaminaRefillFrom"));
    EXPECT_TRUE(lives.ConsumeLives(1));
    EXPECT_EQ(lives.Lives(), 4);
}

TEST_F(LivesComponentTest, TheTextsShowTheCountAndTheWait) {
    LivesComponent& lives = Screen();
    lives.livesText = &world.CreateObject("Count").AddComponent<engine::Text>();
    lives.timerText = &world.CreateObject("Timer").AddComponent<engine::Text>();
    run.Step(1);
    EXPECT_EQ(lives.livesText->text, "5/5");
    EXPECT_EQ(lives.timerText->text, "Full");
    lives.ConsumeLives(1);
    // 600 - 1.5 = 598.5 s, and the part second rounds up to 599, hence 09:59.
    now += seconds(1) + std::chrono::milliseconds(500);
    run.Step(1);
    EXPECT_EQ(lives.livesText->text, "4/5");
    EXPECT_EQ(lives.timerText->text, "09:59");
    EXPECT_EQ(LivesComponent::FormatWait(59.2), "01:00");
    // Minutes do not roll over into hours: 3725 = 62 * 60 + 5.
    EXPECT_EQ(LivesComponent::FormatWait(3725.0), "62:05");
}

}  // namespace
