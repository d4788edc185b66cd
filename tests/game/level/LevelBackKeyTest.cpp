// The back key in a level: it pauses, resumes from the pause page, and waits out the revive
// offer and the win.
#include <gtest/gtest.h>

#include "HudTestWorld.h"
#include "game/elements/OpenDoor.h"
#include "game/elements/openDoorIce.h"

namespace game {
namespace {

class LevelBackKeyTest : public testing_support::HudTestWorld {
protected:
    void Back() {
        input.Press("Back", run.framesRun() + 1);
        run.Step(2);
    }
};

TEST_F(LevelBackKeyTest, PausesResumesAndWaitsOutTheReviveOfferAndTheWin) {
    BuildLevel();
    Back();
    EXPECT_EQ(Page(), "PausePage");
    EXPECT_TRUE(hud->paused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Back();
    EXPECT_EQ(Page(), "GamePage");
    EXPECT_FALSE(hud->paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The pause key still works beside it, and back resumes what the pause key paused.
    input.Press("Pause", run.framesRun() + 1);
    run.Step(2);
    ASSERT_EQ(Page(), "PausePage");
    Back();
    EXPECT_EQ(Page(), "GamePage");

    manager->Die();
    run.Step(1);
    ASSERT_EQ(Page(), "RevivePage");
    Back();
    EXPECT_EQ(Page(), "RevivePage") << "the revive offer waits for the player's answer";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    manager->Revive();
    hud->ResumeBtnClick();
    run.Step(2);
    ASSERT_EQ(Page(), "GamePage");

    OpenDoor::openFire = openDoorIce::openIce = true;
    manager->CheckWin(0);
    OpenDoor::openFire = openDoorIce::openIce = false;
    run.Step(1);
    ASSERT_TRUE(manager->win);
    Back();
    EXPECT_EQ(Page(), "GamePage") << "no pause over the win";
    EXPECT_FALSE(hud->paused());
}

}  // namespace
}  // namespace game
