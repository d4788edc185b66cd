// The characters' movement: running with smoothing, jumping and its latch, air control, the
// feet probe, facing, the movement animation, the box detector and the drawing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "game/characters/CharacterState.h"
#include "game/characters/MovementTestScene.h"

namespace {

using game::CharacterController;
using game::FireController;
using game::IceController;
using movement_test::Scene;
using State = game::CharacterState;

// Reads the speed the physics body really has, after smoothing and collisions, as opposed to the
// speed the stick asks for.
float Vx(const CharacterController& c) {
    return c.body()->velocity().x;
}

// One hold of 60 frames is checked at 2 frames for the start, at 30 for the full speed, and 8
// frames after its end for the stop.
TEST(MovementTest, RunsAtTheStickSpeedFacesTheWayAndStopsQuicklyOnRelease) {
    struct Case {
        float axis;
        float speed;  // normalSpeed x fixed step x axis
        bool facingRight;
    };
    for (const Case& k :
         {Case{1.0f, 6.0f, true}, Case{0.5f, 3.0f, true}, Case{-1.0f, -6.0f, false}}) {
        SCOPED_TRACE(k.axis);
        Scene s;
        auto& fire = s.Character<FireController>({0.0f, 0.0f});
        s.Frames(10);  // settle on the ground
        ASSERT_TRUE(fire.m_Grounded);
        s.Hold("Horizontal", k.axis, 60);
        s.Frames(2);
        EXPECT_GT(std::fabs(Vx(fire)), std::fabs(k.speed) * 0.5f) << "a crisp start";
        s.Frames(28);  // half a second in
        EXPECT_NEAR(Vx(fire), k.speed, 0.05f);
        EXPECT_EQ(fire.m_FacingRight, k.facingRight);
        EXPECT_EQ(fire.transform().localScale().x > 0.0f, k.facingRight);
        EXPECT_EQ(Scene::Now(s.fireAnims), State::Run);
        // The run animation plays at half the size of the target speed: 3 at full stick and 1.5 at
        // half stick. The absolute value keeps it positive when running left.
        EXPECT_NEAR(fire.timeScaleRunAnim, std::fabs(k.speed) * 0.5f, 1e-4f);
        // Uses up the rest of the 60 held frames, so the release falls exactly before the next
        // eight.
        s.Frames(30);
        s.Frames(8);  // a few physics steps after the release
        EXPECT_LT(std::fabs(Vx(fire)), 0.05f);
        EXPECT_EQ(Scene::Now(s.fireAnims), State::Idle);
    }
}

// Follows one jump through its states: isJumping from the press, isJumpDown from the landing, and
// idle once the landing timer has run out.
TEST(MovementTest, JumpRisesToAboutItsSetHeightAndLands) {
    Scene s;
    auto& fire = s.Character<FireController>({0.0f, 0.0f});
    s.Frames(10);
    const float y0 = fire.transform().position().y;
    s.Hold("Jump", 1.0f, 2);
    s.Frames(1);
    EXPECT_TRUE(fire.isJumping);
    EXPECT_EQ(Scene::Count(s.fireAnims, std::string(State::JumpUp), true), 1);
    float top = y0;
    // The highest point is collected inside the predicate, which sees each step on the way;
    // reading the height after the landing would miss it.
    s.run.StepUntil(
        [&] {
            top = std::max(top, fire.transform().position().y);
            return fire.isJumpDown;
        },
        300);
    // The height of a throw with launch speed v is v squared over 2g, so m_JumpForce acts as a
    // speed here, whatever the body's mass. The tenth of tolerance leaves room for the discrete
    // physics steps.
    const float expected = fire.m_JumpForce * fire.m_JumpForce / (2.0f * 9.81f);
    EXPECT_NEAR(top - y0, expected, 0.1f * expected);
    EXPECT_FALSE(fire.isJumping);
    EXPECT_TRUE(fire.m_Grounded);
    EXPECT_EQ(Scene::Now(s.fireAnims), State::JumpDown);
    EXPECT_FLOAT_EQ(s.fireAnims.back().speed, 2.0f);
    EXPECT_EQ(Scene::Count(s.fireAnims, std::string(State::AirOn), false), 0)
        << "an own jump is not a fall";
    s.Frames(10);  // the landing timer (no driver: 0.05 s) runs out
    EXPECT_FALSE(fire.isJumpDown);
    EXPECT_EQ(Scene::Now(s.fireAnims), State::Idle);
}

// Three presses show the latch. One held through several jump lengths jumps once, a new one jumps
// again, and one made in the air is remembered only until the landing clears it.
TEST(MovementTest, HeldJumpJumpsOnceAndAPressInTheAirIsDroppedOnLanding) {
    Scene s;
    auto& fire = s.Character<FireController>({0.0f, 0.0f});
    s.Frames(10);
    s.Hold("Jump", 1.0f, 240);  // four seconds: about three jump lengths
    s.Frames(240);
    EXPECT_EQ(Scene::Count(s.fireAnims, std::string(State::JumpUp), true), 1);
    EXPECT_TRUE(fire.m_Grounded);
    EXPECT_FALSE(fire.jump);

    s.Frames(5);
    s.Hold("Jump", 1.0f, 2);  // a new press jumps
    s.Frames(20);
    EXPECT_EQ(Scene::Count(s.fireAnims, std::string(State::JumpUp), true), 2);
    s.Hold("Jump", 1.0f, 2);  // a press in the air
    s.Frames(2);
    EXPECT_TRUE(fire.jump) << "latched while airborne";
    // Waits for both conditions, since touching the ground and dropping the request need not be
    // seen in the same frame. The 30 frames after it give a wrongly kept request time to cause a
    // third jump.
    s.run.StepUntil([&] { return fire.m_Grounded && !fire.jump; }, 300);
    s.Frames(30);
    EXPECT_EQ(Scene::Count(s.fireAnims, std::string(State::JumpUp), true), 2);
    EXPECT_LT(fire.transform().position().y, 0.05f);
}

// The jump sound is held back for a while after it has played. Two hops within that time count as
// two jumps but one sound, and after a further second the sound is heard again.
TEST(MovementTest, OnlyTheFirstOfTwoQuickJumpsSounds) {
    Scene s;
    auto& fire = s.Character<FireController>({0.0f, 0.0f});
    // A launch speed of 1.5 gives a flight of 2 x 1.5 / 9.81, about 0.31 s. This brings the second
    // jump close enough to the first, which a jump of normal height would not.
    fire.m_JumpForce = 1.5f;  // a hop of about 0.3 s
    s.Frames(10);
    s.Hold("Jump", 1.0f, 1);
    s.Frames(1);
    s.run.StepUntil([&] { return fire.m_Grounded && !fire.isJumping; }, 60);
    s.Frames(2);
    s.Hold("Jump", 1.0f, 1);
    s.Frames(1);
    EXPECT_EQ(Scene::Count(s.fireAnims, std::string(State::JumpUp), true), 2);
    EXPECT_EQ(engine::AudioMixer::log().OneShotCount("JumpFire"), 1);
    s.Seconds(1.0);
    s.Hold("Jump", 1.0f, 1);
    s.Frames(1);
    EXPECT_EQ(engine::AudioMixer::log().OneShotCount("JumpFire"), 2);
}

// Air control is switched during a single flight, so the same stick input is seen first ignored
// and then obeyed without a landing in between.
TEST(MovementTest, WithoutAirControlTheStickDoesNotSteerInTheAir) {
    Scene s;
    auto& fire = s.Character<FireController>({0.0f, 0.0f});
    fire.m_AirControl = false;
    s.Frames(10);
    s.Hold("Jump", 1.0f, 1);
    s.Frames(3);
    ASSERT_FALSE(fire.m_Grounded);
    s.Hold("Horizontal", -1.0f, 20);
    s.Frames(20);
    // The jump started from a standstill, so the horizontal speed must be exactly zero; any
    // steering at all would show.
    EXPECT_FLOAT_EQ(Vx(fire), 0.0f);
    EXPECT_TRUE(fire.m_FacingRight);
    EXPECT_GT(fire.currentMovementSmoothing, 0.01f) << "the smoothing still follows the stick";
    fire.m_AirControl = true;
    s.Hold("Horizontal", -1.0f, 10);
    s.Frames(10);
    EXPECT_LT(Vx(fire), -1.0f);
    EXPECT_FALSE(fire.m_FacingRight);
}

// The first table moves the character over the edge of the ground, and a second scene then checks
// a tilted surface.
TEST(MovementTest, FeetProbeFindsTheGroundUnderTheFeetOnlyOnSlopesAndEdges) {
    // The ground's right edge is at x = 30; the body is 0.6 wide and the probe 0.2.
    struct Case {
        float x;
        bool grounded;
    };
    // At 30.05 the centre is past the edge, but the probe reaches back to 29.95 and still finds
    // ground. At 30.2 it ends at 30.1 and finds none, although the body, reaching back to 29.9,
    // still rests on the edge.
    for (const Case& k : {Case{29.8f, true}, Case{30.05f, true}, Case{30.2f, false}}) {
        SCOPED_TRACE(k.x);
        Scene s;
        auto& fire = s.Character<FireController>({k.x, 0.0f});
        s.Frames(3);
        EXPECT_EQ(fire.m_Grounded, k.grounded);
    }
    Scene s;
    engine::GameObject& slope = s.Box("Slope", {-10.0f, 2.0f}, {8.0f, 0.5f}, "Ground");
    slope.transform().SetRotation(20.0f);
    auto& fire = s.Character<FireController>({-10.0f, 3.0f});
    s.Frames(60);
    EXPECT_TRUE(fire.m_Grounded) << "standing on a 20 degree slope";
    // The level's ground is at height 0, so this shows that the character stands on the slope and
    // has not slid off to be grounded below.
    EXPECT_GT(fire.transform().position().y, 1.5f);
}

// The fire character runs at any speed, while the ice character needs at least 0.01. A target of
// 0.005 therefore moves only the first into the run animation.
TEST(MovementTest, RunTestDiffersBetweenTheTwins) {
    // Target speed = axis x normalSpeed x fixed step (6 units/s at full stick).
    struct Case {
        float target;
        bool fireRuns;
        bool iceRuns;
    };
    for (const Case& k : {Case{0.05f, true, true}, Case{0.005f, true, false}}) {
        SCOPED_TRACE(k.target);
        Scene s;
        s.Character<FireController>({0.0f, 0.0f});
        s.Character<IceController>({5.0f, 0.0f});
        s.Frames(10);
        // Dividing by 6 turns the wanted target speed into a stick position: 0.05 becomes about
        // 0.0083. The ten held frames are shared, five for each character.
        s.Hold("Horizontal", k.target / 6.0f, 10);
        CharacterController::isFireControlled = [] { return true; };
        s.Frames(5);
        EXPECT_EQ(Scene::Now(s.fireAnims), k.fireRuns ? State::Run : State::Idle);
        CharacterController::isFireControlled = [] { return false; };
        s.Frames(5);
        EXPECT_EQ(Scene::Now(s.iceAnims), k.iceRuns ? State::Run : State::Idle);
        EXPECT_EQ(Scene::Now(s.fireAnims), State::Idle) << "control left the fire character";
    }
}

// The push animation and the hand depend on the contact and on the speed, so the test first lowers
// the speed while the contact lasts and then ends the contact.
TEST(MovementTest, PushingABoxShowsTheHandOnlyWhileMoving) {
    Scene s;
    engine::GameObject& hand = s.world.CreateObject("Hand");
    hand.SetActive(false);
    // The box's left face is at x = 0.5. The layer matters as well as the tag, because the box
    // detector watches kBoxLayer.
    s.Box("Box", {1.0f, 0.5f}, {1.0f, 1.0f}, "box", false, game::TargetBoxDetech::kBoxLayer);
    auto& fire = s.Character<FireController>({-1.0f, 0.0f});
    fire.handObject = &hand;
    s.Frames(10);
    s.Hold("Horizontal", 1.0f, 60);
    s.Frames(60);  // runs into the (static) box and keeps pushing
    EXPECT_TRUE(fire.isObstaclePush);
    EXPECT_TRUE(
        s.world.FindWithTag("Player")->GetComponent<game::TargetBoxDetech>()->IsCollisionBox());
    EXPECT_EQ(Scene::Now(s.fireAnims), State::Push);
    EXPECT_TRUE(hand.activeSelf());
    // The stick still points at the box, so the contact remains and the speed alone ends the push.
    // In the open the fire character would run at 0.006, but against the box it stands idle.
    s.Hold("Horizontal", 0.001f, 10);  // target 0.006: below 0.01
    s.Frames(10);
    EXPECT_EQ(Scene::Now(s.fireAnims), State::Idle);
    EXPECT_FALSE(hand.activeSelf());
    s.Hold("Horizontal", -1.0f, 30);  // walk away: the box contact ends
    s.Frames(30);
    EXPECT_FALSE(fire.isObstaclePush);
    EXPECT_FALSE(
        s.world.FindWithTag("Player")->GetComponent<game::TargetBoxDetech>()->IsCollisionBox());
}

// First checks that contacts on layer 0 leave the detector unset, then uses that clear state to
// set the flags by hand and see which animation they select.
TEST(MovementTest, BoxDetectorWatchesLayerTenOnlyAndRollingBoxPlaysPush2) {
    Scene s;
    s.Box("Crate", {1.0f, 0.5f}, {1.0f, 1.0f}, "Ground");  // a wall on layer 0
    auto& fire = s.Character<FireController>({0.0f, 0.0f});
    auto* detector = s.world.FindWithTag("Player")->GetComponent<game::TargetBoxDetech>();
    s.Hold("Horizontal", 1.0f, 30);
    s.Frames(30);
    EXPECT_FALSE(detector->IsCollisionBox()) << "touching the ground and a layer-0 wall";
    // The scene has no rolling box, so both flags are set directly: the box contact, and
    // isAboveBox, which makes the difference between Push and Push2.
    detector->isCollisionBox = true;  // as when it stands on a rolling box
    fire.isAboveBox = true;
    s.Hold("Horizontal", -1.0f, 5);
    s.Frames(5);
    EXPECT_EQ(Scene::Now(s.fireAnims), State::Push2);
}

TEST(MovementTest, CharacterLeftWithoutControlSlidesToAStop) {
    Scene s;
    auto& fire = s.Character<FireController>({0.0f, 0.0f});
    s.Frames(5);
    s.Hold("Horizontal", 1.0f, 30);
    s.Frames(30);
    ASSERT_GT(Vx(fire), 5.0f);
    // Control is taken away before SetWithChangePlayer is called. The speed is checked before
    // another frame runs, so the zero comes from the call itself, and the eight frames after it
    // show that the speed does not come back.
    CharacterController::isFireControlled = [] { return false; };
    fire.SetWithChangePlayer();
    EXPECT_FLOAT_EQ(Vx(fire), 0.0f);
    s.Frames(8);
    EXPECT_FLOAT_EQ(fire.horizontalMove, 0.0f);
    EXPECT_LT(std::fabs(Vx(fire)), 0.05f);
}

// Inside its own pool the character is moved to another sorting layer and a low order. Leaving
// restores both with a delay, so that it is not drawn in front while it is still climbing out.
TEST(MovementTest, OwnPoolDrawsBehindAndLeavingItRestoresTheOrderHalfASecondLater) {
    Scene s;
    s.Box("Lava", {0.0f, 0.5f}, {2.0f, 1.0f}, "Fire", true);
    auto& fire = s.Character<FireController>({0.0f, 0.0f});
    auto* renderer = s.world.FindWithTag("Player")->GetComponent<engine::ShapeRenderer>();
    s.Frames(3);
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
    EXPECT_EQ(renderer->orderInLayer(), -5);
    EXPECT_FALSE(fire.isDead);
    s.Hold("Horizontal", 1.0f, 30);
    // The pool ends at x = 1 and the body is 0.6 wide, so the contact ends at about 1.3 and at 1.4
    // the character is out.
    s.run.StepUntil([&] { return fire.transform().position().x > 1.4f; }, 60);
    // 20 frames are about 0.33 s, so the old order must still hold. The further 0.5 s brings the
    // total to about 0.83 s, past the delay.
    s.Frames(20);  // out, less than 0.5 s
    EXPECT_EQ(renderer->orderInLayer(), -5);
    s.Seconds(0.5);
    EXPECT_EQ(renderer->sortingLayerName(), "Ground");
    EXPECT_EQ(renderer->orderInLayer(), 1000);
}

TEST(MovementTest, SpringThrowsOnceUntilItsContactEnds) {
    Scene s;
    s.Box("Spring", {0.0f, 0.1f}, {2.0f, 0.2f}, "spring");
    auto& fire = s.Character<FireController>({0.0f, 0.25f});
    s.Frames(10);
    const float mass = fire.body()->mass();
    // An impulse divided by the mass gives the change in speed, so scaling by the mass makes the
    // expected speed 8 for a body of any mass.
    fire.JumpWithSpring(8.0f * mass);
    const float vy = fire.body()->velocity().y;
    EXPECT_NEAR(vy, 8.0f, 0.2f) << "an impulse of jumpForce on a body of that mass";
    EXPECT_TRUE(fire.isJumpWithSpring);
    // The second call comes before any physics step. If it were accepted, the speed would nearly
    // double, so an unchanged value proves that the flag blocks it.
    fire.JumpWithSpring(8.0f * mass);
    EXPECT_FLOAT_EQ(fire.body()->velocity().y, vy) << "ignored while the throw lasts";
    s.Frames(10);
    EXPECT_FALSE(fire.isJumpWithSpring) << "cleared when it left the spring";
    EXPECT_GT(fire.transform().position().y, 1.0f);
}

}  // namespace

// Each case brings the character into one state, asks for the pose once, and then checks three
// things: whether it was taken, how it was played, and what plays ten frames later.
TEST(MovementTest, DoorPoseIsTakenOnlyStandingStillAndHoldsAgainstIdle) {
    // Target speed = axis x 6 units/s; the pose is refused from 0.01 up and while jumping. Once
    // taken it holds against idle, not against running: creeping at 0.006 runs the fire
    // character (any speed) but leaves the ice character standing (below 0.01).
    struct Case {
        const char* what;
        bool fire;
        float axis;
        bool jumping;
        bool takes;
        std::string_view after;  // what plays 10 frames after the pose
    };
    const std::string_view door = State::Doors[0];
    for (const Case& k : {Case{"standing", true, 0.0f, false, true, door},
                          Case{"fire creeping at 0.006", true, 0.001f, false, true, State::Run},
                          Case{"ice creeping at 0.006", false, 0.001f, false, true, door},
                          Case{"walking at 0.06", true, 0.01f, false, false, State::Run},
                          Case{"running", false, 1.0f, false, false, State::Run},
                          Case{"jumping", true, 0.0f, true, false, State::JumpUp}}) {
        SCOPED_TRACE(k.what);
        Scene s;
        CharacterController::isFireControlled = [&] { return k.fire; };
        // The two branches have different types, so the first is cast to the base class to let the
        // conditional give one reference for both.
        CharacterController& c =
            k.fire ? static_cast<CharacterController&>(s.Character<FireController>({0.0f, 0.0f}))
                   : s.Character<IceController>({0.0f, 0.0f});
        const std::vector<movement_test::Played>& log = k.fire ? s.fireAnims : s.iceAnims;
        s.Frames(10);
        if (k.axis != 0.0f) {
            // The hold of 60 frames outlasts the whole case, so the stick is still at the same
            // position when the later animation is checked.
            s.Hold("Horizontal", k.axis, 60);
            s.Frames(10);
        }
        if (k.jumping) {
            s.Hold("Jump", 1.0f, 1);
            s.Frames(3);
            ASSERT_TRUE(c.isJumping);
        }
        // Remembering the log's length limits the search to entries added by SetDoorAnimation, so
        // whatever played while settling cannot count as the pose.
        const std::size_t before = log.size();
        c.SetDoorAnimation(door);
        EXPECT_EQ(c.isDoor, k.takes);
        const bool posed =
            std::any_of(log.begin() + static_cast<std::ptrdiff_t>(before), log.end(),
                        [&](const auto& p) { return p.name == door && p.loop && p.speed == 1.0f; });
        EXPECT_EQ(posed, k.takes) << "door_1, looped at speed 1";
        s.Frames(10);
        EXPECT_EQ(Scene::Now(log), k.after);
        if (k.takes && k.after == door) {
            // The pose has no end of its own while the character stands still. Clearing isDoor
            // releases it, and idle must take over within two frames.
            c.isDoor = false;  // as the door does when the character leaves it
            s.Frames(2);
            EXPECT_EQ(Scene::Now(log), State::Idle);
        }
    }
}

// A stream ends a jump without a landing. The character must then count as carried by the air, so
// its way down ends with AirOff and not with JumpDown.
TEST(MovementTest, JetStreamTakesOverTheJumpState) {
    // A jump (about 2.2 units high) carries the head into a stream whose bottom is at 1.8.
    Scene s;
    s.Box("Jet", {0.0f, 2.6f}, {2.0f, 1.6f}, "Jet", true);
    auto& fire = s.Character<FireController>({0.0f, 0.0f});
    s.Frames(10);
    s.Hold("Jump", 1.0f, 1);
    s.Frames(1);
    ASSERT_TRUE(fire.isJumping);
    // The jump flag also goes down on landing, so the two checks that follow, no isJumpDown and a
    // height above 0.2, are what pin its end to the stream.
    s.run.StepUntil([&] { return !fire.isJumping; }, 60);
    EXPECT_FALSE(fire.isJumping);
    EXPECT_FALSE(fire.isJumpDown);
    EXPECT_GT(fire.transform().position().y, 0.2f) << "in the stream, not on the ground";
    s.Frames(2);
    EXPECT_TRUE(fire.onAir) << "rising without an own jump: the air animation";
    EXPECT_EQ(Scene::Now(s.fireAnims), State::AirOn);
    s.run.StepUntil([&] { return fire.m_Grounded && !fire.onAir; }, 300);
    EXPECT_EQ(Scene::Count(s.fireAnims, std::string(State::AirOff), true), 1)
        << "lands out of the air, not out of a jump";
    EXPECT_EQ(Scene::Count(s.fireAnims, std::string(State::JumpDown), true), 0);

    // A landing under way is also ended by the stream.
    Scene t;
    t.Box("Jet", {0.0f, 0.5f}, {1.0f, 1.0f}, "Jet", true);
    auto& ice = t.Character<IceController>({-3.0f, 0.0f});
    CharacterController::isFireControlled = [] { return false; };
    t.Frames(10);
    // The landing state is set by hand, with a timer of 10 s. The walk into the stream is capped
    // at 60 frames, so the timer would still be near 9 and cannot be what ends the landing.
    ice.isJumpDown = true;
    ice.timeJumpDown = 10.0f;
    t.Hold("Horizontal", 1.0f, 60);
    t.run.StepUntil([&] { return !ice.isJumpDown; }, 60);
    EXPECT_FALSE(ice.isJumpDown);
    EXPECT_GT(ice.timeJumpDown, 5.0f) << "ended by the stream, not by the timer";
}

// The area is 3 units high and the jump about 2.2, so the feet stay inside it for the whole
// flight. A probe that counted triggers would report ground all the way.
TEST(MovementTest, TriggerAreasAreNotGroundForTheFeetProbe) {
    // A tall checkpoint area the character jumps inside: no second jump at the top, and the
    // jump lands on the ground, not in mid-air.
    Scene s;
    s.Box("Checkpoint", {0.0f, 1.5f}, {3.0f, 3.0f}, "CheckPointFire", true);
    auto& fire = s.Character<FireController>({0.0f, 0.0f});
    s.Frames(10);
    ASSERT_TRUE(fire.m_Grounded);
    s.Hold("Jump", 1.0f, 1);
    // 20 frames are a third of a second, while the flight lasts more than one, so the second press
    // surely comes in mid-air.
    s.Frames(20);
    EXPECT_FALSE(fire.m_Grounded) << "in the air inside the area";
    EXPECT_TRUE(fire.isJumping);
    s.Hold("Jump", 1.0f, 1);
    s.Frames(1);
    EXPECT_EQ(Scene::Count(s.fireAnims, std::string(State::JumpUp), true), 1) << "no air jump";
    s.run.StepUntil([&] { return fire.isJumpDown; }, 300);
    // The height is checked in the first frame of the landing state, which separates a landing on
    // the ground from one declared inside the area.
    EXPECT_LT(fire.transform().position().y, 0.1f) << "landed on the ground";
}
