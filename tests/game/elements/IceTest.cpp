// The snow thrower's snowballs and the vanishing ice on small maps built through the game's
// prefabs, with real characters and physics.
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/ClipAnimator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Renderer.h"
#include "game/characters/CharacterController.h"
#include "game/elements/controllerRope2.h"
#include "game/elements/iceBienMat.h"
#include "game/elements/nemTuyet.h"
#include "game/elements/snowBall.h"
#include "support/BeamFixture.h"

namespace {

using testing_support::BeamWorld;
using testing_support::MapObject;
using testing_support::ObjectRefs;

// A thrower at x 10 throwing right over a ground post at x 13 towards a box at x 17.
TEST(IceTest, ASnowballPassesGroundBreaksOnTheFirstOtherColliderAndComesBackAfterFiveSeconds) {
    BeamWorld w;
    engine::MapReport report;
    // Map x is a left edge and map y counts downwards: the box at x 17, 2 wide, has its centre at
    // world x 18, and the ground at y 13 has its top at world y -13.
    std::vector<nlohmann::json> objects = {
        MapObject(1, "Ground", 0, 13, {}, 40, 2),
        MapObject(2, "Ground", 13, 11, {}, 0.5f, 2),
        MapObject(3, "Box", 17, 11, {}, 2, 2),
        MapObject(4, "SnowThrower", 10, 13, {{"speed", 4.0}}),
    };
    ASSERT_TRUE(w.LoadMap(objects, report).has_value());
    auto* thrower = w.world.FindObjectOfType<game::nemTuyet>();
    ASSERT_NE(thrower, nullptr);
    w.Frames(2);
    engine::GameObject* first = thrower->snowObj.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->transform().IsChildOf(thrower->transform())) << "held";
    EXPECT_EQ(first->tag(), "box");
    EXPECT_FALSE(first->GetComponent<engine::Collider2D>()->enabled()) << "inert while held";
    // The held position is kept for two later checks: the ball must still be there after half a
    // second, and the next ball must appear at the same spot.
    const float heldX = first->transform().position().x;
    w.Seconds(0.5);
    EXPECT_FLOAT_EQ(first->transform().position().x, heldX) << "not thrown yet";

    // The Ref turns null once the ball is destroyed, which the waits below test with !ball. The
    // raw pointer first would not show that.
    engine::Ref<engine::GameObject> ball = first;
    // The post covers x 13 to 13.5, so a ball at 13.8 has crossed it. If the ball broke on the
    // post, the condition would stay false until the steps ran out.
    ASSERT_TRUE(
        w.run.StepUntil([&] { return ball && ball->transform().position().x > 13.8f; }, 180))
        << "flies on through the ground post";
    // The thrower drops its reference when it throws, so a non-null snowObj further down can only
    // be a new ball.
    EXPECT_EQ(thrower->snowObj.get(), nullptr);
    ASSERT_TRUE(w.run.StepUntil([&] { return !ball; }, 180)) << "breaks on the box";
    EXPECT_NEAR(w.world.Find("Box3")->transform().position().x, 18.0f, 0.05f)
        << "a trigger: the box is not knocked";

    // The wait ends as soon as a new ball is held, so it sets an upper limit on the pause but does
    // not pin its exact length.
    ASSERT_TRUE(w.run.StepUntil([&] { return thrower->snowObj.get() != nullptr; }, 360));
    // The static SB has to move on to the new ball's component, not stay with the broken one.
    EXPECT_EQ(game::snowBall::SB.get(), thrower->snowObj->GetComponent<game::snowBall>());
    EXPECT_NEAR(thrower->snowObj->transform().position().x, heldX, 1e-3f);
}

// A snowball thrown at nothing breaks once it has left the level: past the level camera's
// bounds, or without a bounded camera a long flight from its snowman. Its snowman then makes
// the next one as usual.
TEST(IceTest, ASnowballThatMeetsNothingBreaksOnceOutOfTheLevel) {
    for (const bool bounded : {true, false}) {
        SCOPED_TRACE(bounded ? "a bounded level camera" : "no level camera");
        BeamWorld w;
        engine::MapReport report;
        // The negative speed throws left, where no object but the ground lies in the way, and the
        // ball passes through ground.
        std::vector<nlohmann::json> objects = {
            MapObject(1, "Ground", 0, 13, {}, 40, 2),
            MapObject(4, "SnowThrower", 10, 13, {{"speed", -20.0}}),
        };
        ASSERT_TRUE(w.LoadMap(objects, report).has_value());
        if (bounded) {
            // The bounds match the ground in world units: x 0 to 40, and down to y -15, the
            // ground's underside.
            auto& follow = w.world.CreateObject("LevelCamera").AddComponent<engine::FollowCamera>();
            follow.useBoundaries = true;
            follow.SetBoundaries(0.0f, 40.0f, -15.0f, 0.0f);
        }
        auto* thrower = w.world.FindObjectOfType<game::nemTuyet>();
        ASSERT_NE(thrower, nullptr);
        w.Frames(2);
        engine::Ref<engine::GameObject> ball = thrower->snowObj.get();
        ASSERT_TRUE(ball);
        float lastX = 0.0f;
        ASSERT_TRUE(w.run.StepUntil(
            [&] {
                // The position can only be read while the ball exists, so each check stores it and
                // lastX ends as the last place seen before the break.
                if (ball) lastX = ball->transform().position().x;
                return !ball;
            },
            60 * 60))
            << "the ball flies on for ever";
        // With bounds, the ball must vanish between x -2 and 0. Without them it must get
        // kMaxFlight away from the thrower at x 10, less one unit of slack because lastX is read
        // before the break.
        if (bounded)
            EXPECT_NEAR(lastX, -1.0f, 1.0f) << "gone just past the level's left edge";
        else
            EXPECT_LT(lastX, 10.0f - game::snowBall::kMaxFlight + 1.0f);
        EXPECT_TRUE(w.run.StepUntil([&] { return thrower->snowObj.get() != nullptr; }, 360));
    }
}

// A snowball breaks on the timer button it reaches, in the step it comes in: that press
// starts the button's timer.
TEST(IceTest, ASnowballBreakingOnATimerButtonPressesIt) {
    BeamWorld w;
    engine::MapReport report;
    // ObjectRefs names the properties whose numbers are object ids: gate 5, pos1 6 and pos2 7
    // point at the three objects listed just above the button.
    std::vector<nlohmann::json> objects = {
        MapObject(1, "Ground", 0, 13, {}, 40, 2),
        MapObject(4, "SnowThrower", 10, 13, {{"speed", 4.0}}),
        MapObject(5, "Gate", 18, 10, {}, 0.4f, 3),
        MapObject(6, "", 18.2f, 11.5f),
        MapObject(7, "", 18.2f, 8.5f),
        ObjectRefs(MapObject(8, "TimerButton", 14, 12.3f,
                             {{"gate", 5}, {"pos1", 6}, {"pos2", 7}, {"holdSeconds", 2.0}}),
                   {"gate", "pos1", "pos2"}),
    };
    ASSERT_TRUE(w.LoadMap(objects, report).has_value());
    auto* thrower = w.world.FindObjectOfType<game::nemTuyet>();
    auto* button = w.world.FindObjectOfType<game::controllerRope2>();
    ASSERT_NE(thrower, nullptr);
    ASSERT_NE(button, nullptr);
    w.Frames(2);
    engine::Ref<engine::GameObject> ball = thrower->snowObj.get();
    ASSERT_TRUE(ball);
    ASSERT_TRUE(w.run.StepUntil([&] { return !ball; }, 360)) << "breaks on the button";
    // The ball is already gone here, so a press lost along with it would leave the timer at zero.
    w.Frames(1);
    EXPECT_GT(button->t, 0.0f) << "the press started the timer";
}

// The fire boy stands on vanishing ice: it fades and lets him fall, takes no respawn point, and
// is back 7 s later.
TEST(IceTest, VanishingIceGoesUnderACharacterAndReturnsSevenSecondsLater) {
    BeamWorld w;
    engine::MapReport report;
    // The ice covers x 20 to 22 with its top at world y -9, and the fire boy starts over its
    // middle. The ice character waits far off on the ground.
    std::vector<nlohmann::json> objects = {
        MapObject(1, "Ground", 0, 13, {}, 40, 2),
        MapObject(2, "VanishingIce", 20, 9, {}, 2, 0.5f),
        MapObject(3, "FireCharacter", 21, 9),
        MapObject(4, "IceCharacter", 3, 13),
    };
    ASSERT_TRUE(w.LoadMap(objects, report).has_value());
    auto* ice = w.world.FindObjectOfType<game::iceBienMat>();
    ASSERT_NE(ice, nullptr);
    // This pointer is used through the whole cycle, because the ice switches its collider off and
    // on again and is not destroyed.
    auto* solid = ice->gameObject().GetComponent<engine::Collider2D>();
    engine::GameObject* fire = w.world.FindWithTag("Player");
    ASSERT_NE(fire, nullptr);
    game::CharacterController* boy = game::CharacterController::Of(*fire);
    ASSERT_NE(boy, nullptr);
    // Long enough for the ice to notice him and start to fade, short enough that its collider
    // still carries him.
    w.Frames(20);
    EXPECT_EQ(ice->anim->currentState(), "Vanish");
    EXPECT_GT(fire->transform().position().y, -9.2f) << "still on the ice";
    // A respawn point taken here would have y -8, one unit above the ice's top at -9.
    EXPECT_NE(boy->hs.y, -8.0f) << "no respawn point from the ice";

    // The collider going off is the moment from which the two waits below count.
    ASSERT_TRUE(w.run.StepUntil([&] { return !solid->enabled(); }, 120));
    EXPECT_FALSE(ice->anim->enabled()) << "stopped in the vanished pose";
    w.Seconds(2.0);
    EXPECT_LT(fire->transform().position().y, -12.5f) << "fell to the floor";

    // Together with the 2 s above this makes 7.5 s since the collider went off, just past the 7 s
    // return.
    w.Seconds(5.5);
    EXPECT_TRUE(solid->enabled());
    EXPECT_TRUE(ice->anim->enabled());
    EXPECT_EQ(ice->anim->currentState(), "Solid");
    EXPECT_FALSE(ice->anim->GetBool("isBienMat"));
    // The animator was off while the ice was gone, so it gets two frames to run again before the
    // renderer's alpha is read.
    w.Frames(2);
    EXPECT_FLOAT_EQ(ice->gameObject().GetComponent<engine::Renderer>()->color().a, 1.0f);
}

}  // namespace
