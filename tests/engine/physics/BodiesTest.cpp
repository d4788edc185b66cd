// Bodies and transforms: the layer matrix, carrying by the hierarchy, transforms moved by code,
// one-way platforms, mass.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PlatformEffector2D.h"

namespace {

using namespace physics_test;

// --- layer matrix ------------------------------------------------------------------------------

struct LayerCase {
    const char* name;
    int boxLayer, groundLayer;
    // Pairs of layers to switch off before the bodies are made.
    std::vector<std::pair<int, int>> ignored;
    // True if the box should come to rest on the ground, false if it should fall through.
    bool lands;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.name;
}

class LayerMatrixTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerMatrixTest, IgnoredLayersPassThroughEachOther) {
    const LayerCase& c = GetParam();
    World world;
    for (auto [a, b] : c.ignored)
        Physics2D::IgnoreLayerCollision(a, b);
    // Asks with the two layers swapped, so an entry stored for one order only would fail.
    for (auto [a, b] : c.ignored)
        EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(b, a)) << "symmetric";
    // The ground is 1 high around y = 0, so its top is at 0.5, and a box of height 1 rests with
    // its centre at 1.0.
    StaticBox(world, "ground", {0, 0}, {10, 1}).SetLayer(c.groundLayer);
    GameObject& box = Box(world, "box", {0, 1.5f}, {1, 1});
    box.SetLayer(c.boxLayer);
    auto& log = box.AddComponent<ContactLog>();
    Steps(world, 60);
    if (c.lands) {
        EXPECT_NEAR(box.transform().position().y, 1.0f, 0.03f);
        // Resting on the ground for the remaining steps must not count as entering again.
        EXPECT_EQ(log.Count("CollisionEnter"), 1);
    } else {
        // With its centre below -1.0 the box has its top below -0.5, the underside of the ground,
        // so it has left the ground completely.
        EXPECT_LT(box.transform().position().y, -1.0f);
        // Ignored layers produce no callbacks at all, not merely no push.
        EXPECT_TRUE(log.calls.empty());
    }
}

// Besides the plain pair, the cases swap the roles of box and ground, ignore a layer against
// itself, and ignore 8 with 8 and 9 with 9, which must leave 8 against 9 colliding. The last
// argument turns the case name into the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LayerMatrixTest,
                         ::testing::Values(LayerCase{"Default", 0, 9, {}, true},
                                           LayerCase{"Ignored", 8, 9, {{8, 9}}, false},
                                           LayerCase{"IgnoredOtherWayRound", 9, 8, {{8, 9}}, false},
                                           LayerCase{"SameLayerIgnored", 8, 8, {{8, 8}}, false},
                                           LayerCase{
                                               "OtherPairIgnored", 8, 9, {{8, 8}, {9, 9}}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayerMatrixTest, ChangingTheMatrixOrALayerAtRunTimeTakesEffect) {
    World world;
    GameObject& ground = StaticBox(world, "ground", {0, 0}, {10, 1});
    ground.SetLayer(9);
    GameObject& box = Box(world, "box", {0, 1.1f}, {1, 1});
    // Stands three units away from the first box, so the two never touch. It shows that what is
    // done to one leaves the other resting.
    GameObject& other = Box(world, "other", {3, 1.1f}, {1, 1});
    Steps(world, 30);
    ASSERT_NEAR(box.transform().position().y, 1.0f, 0.03f);
    // Box and ground are already in contact here, so the change has to reach an existing contact
    // and not just new ones.
    box.SetLayer(8);
    Physics2D::IgnoreLayerCollision(8, 9);
    // Layer 7 still collides with 9 at this point: changing the layer alone must not drop the
    // body.
    other.SetLayer(7);
    Steps(world, 30);
    EXPECT_LT(box.transform().position().y, -0.5f) << "its layer no longer touches the ground's";
    EXPECT_NEAR(other.transform().position().y, 1.0f, 0.03f);
    Physics2D::IgnoreLayerCollision(7, 9);
    Steps(world, 30);
    EXPECT_LT(other.transform().position().y, -0.5f) << "the matrix changed under a resting body";
}

// --- carrying ------------------------------------------------------------------------------------

// Moves its object's transform by code, in FixedUpdate or in Update.
class TransformMover : public Component {
public:
    glm::vec2 velocity{0, 0};
    // Selects which of the two callbacks does the moving; the other one then does nothing.
    bool inUpdate = false;
    void FixedUpdate() override {
        if (!inUpdate) transform().Translate(velocity * Time::deltaTime());
    }
    void Update() override {
        if (inUpdate) transform().Translate(velocity * Time::deltaTime());
    }
};

// The ways a platform can be moved: by its body's velocity, by code in either callback, or by code
// with no Rigidbody2D on it at all. The last one moves in FixedUpdate.
enum class Drive { Velocity, CodeInFixedUpdate, CodeInUpdate, ColliderOnlyByCode };

struct CarryCase {
    const char* name;
    Drive drive;
    glm::vec2 velocity;
    // Given to both the platform and the box.
    float friction;
};

void PrintTo(const CarryCase& c, std::ostream* os) {
    *os << c.name;
}

class CarryTest : public ::testing::TestWithParam<CarryCase> {};

// Lets a box land on a resting platform, makes it a child, and then compares the movement of both
// step by step. Checking each step also catches a box that lags and catches up later, which the
// end position alone would hide.
TEST_P(CarryTest, AChildOfAMovingPlatformRidesAlongAndStaysOnIt) {
    const CarryCase& c = GetParam();
    World world;
    GameObject& platform = world.CreateObject("platform");
    if (c.drive != Drive::ColliderOnlyByCode)
        platform.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    platform.AddComponent<BoxCollider2D>(glm::vec2(4, 0.5f))
        .SetFriction(c.friction);  // top at 0.25
    GameObject& box = Box(world, "box", {0, 0.8f}, {1, 1});
    box.GetComponent<Collider2D>()->SetFriction(c.friction);
    auto& rb = *box.GetComponent<Rigidbody2D>();
    // The platform is still at rest here. The box starts with its underside at 0.3, just above the
    // top at 0.25, and settles before anything moves.
    Steps(world, 40);
    ASSERT_NEAR(box.transform().position().y, 0.75f, 0.03f) << "landed";

    box.transform().SetParent(&platform.transform());
    // Added in every case; when the body's velocity drives the platform, the mover keeps its zero
    // velocity and has no effect.
    auto& mover = platform.AddComponent<TransformMover>();
    if (c.drive == Drive::Velocity)
        platform.GetComponent<Rigidbody2D>()->SetVelocity(c.velocity);
    else
        mover.velocity = c.velocity, mover.inUpdate = c.drive == Drive::CodeInUpdate;

    // Taken after landing and before the first moving step, so the drift below contains only what
    // the ride caused.
    const glm::vec2 offset = box.transform().position() - platform.transform().position();
    for (int i = 0; i < 60; i++) {
        glm::vec2 p0 = platform.transform().position(), b0 = box.transform().position();
        world.Frame(kStep);
        glm::vec2 dp = platform.transform().position() - p0, db = box.transform().position() - b0;
        // Makes sure that the platform really moves at the wanted speed; otherwise a box standing
        // still on a still platform would pass. At 1.5 units per second and steps of 0.02 s this
        // is 0.03 per step.
        ASSERT_NEAR(glm::length(dp), glm::length(c.velocity) * kStep, 1e-3f) << "step " << i;
        ASSERT_NEAR(db.x, dp.x, 2e-3f) << "step " << i;
        ASSERT_NEAR(db.y, dp.y, 2e-3f) << "step " << i;
    }
    glm::vec2 drift = box.transform().position() - platform.transform().position() - offset;
    EXPECT_LT(glm::length(drift), 0.02f) << "still where it stood on the platform";
    // The platforms move at 1.4 units per second or more, so the limit of 0.2 fails if the
    // carrying were added to the box's own velocity.
    EXPECT_LT(glm::length(rb.velocity()), 0.2f) << "its own velocity is relative to the platform";

    // Off the platform's hierarchy it is no longer carried (without friction nothing drags it).
    box.transform().SetParent(nullptr);
    // Only the frictionless sideways cases qualify. Friction would go on pulling the box along,
    // and a platform moving down would drop away beneath it.
    if (c.friction == 0.0f && c.velocity.y == 0.0f) {
        float x = box.transform().position().x;
        Steps(world, 20);
        // The platform moves on by 0.6 units in these 20 steps while the box keeps its x. It is
        // still above the platform, whose half width is 2.
        EXPECT_NEAR(box.transform().position().x, x, 1e-3f);
    }
}

// Sideways cases without friction show that the carrying comes from the hierarchy alone; those
// with friction show that the contact does not add a second push on top of it.
INSTANTIATE_TEST_SUITE_P(
    Drives, CarryTest,
    ::testing::Values(CarryCase{"VelocitySideways", Drive::Velocity, {1.5f, 0}, 0.0f},
                      CarryCase{"VelocityWithFriction", Drive::Velocity, {1.5f, 0}, 0.6f},
                      CarryCase{"VelocityDown", Drive::Velocity, {0, -2.0f}, 0.4f},
                      CarryCase{"CodeSideways", Drive::CodeInFixedUpdate, {1.5f, 0}, 0.0f},
                      CarryCase{"CodeWithFriction", Drive::CodeInFixedUpdate, {-1.5f, 0}, 0.6f},
                      CarryCase{"CodeDiagonal", Drive::CodeInFixedUpdate, {1.0f, -1.0f}, 0.4f},
                      CarryCase{"CodeInUpdate", Drive::CodeInUpdate, {1.5f, 0.5f}, 0.4f},
                      CarryCase{"ColliderOnly", Drive::ColliderOnlyByCode, {1.5f, -1.0f}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- transforms moved by code --------------------------------------------------------------------

TEST(TransformSyncTest, CodeMovesBodiesAndDynamicBodiesKeepTheirVelocity) {
    World world;
    GameObject& ball = Ball(world, "ball", {0, 0}, 0.25f);
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    // Without gravity the velocity is the only thing that moves the ball, so its position can be
    // predicted exactly.
    rb.SetGravityScale(0);
    rb.SetVelocity({1, 0});
    GameObject& wall = StaticBox(world, "wall", {10, 0}, {1, 1});
    Steps(world, 1);
    ball.transform().SetPosition({5, 5});
    wall.transform().SetPosition({10, 5});
    Steps(world, 1);
    // The 5 set by code plus one step at 1 unit per second for 0.02 s gives 5.02: the velocity
    // survives the move and applies from the new place.
    EXPECT_NEAR(rb.position().x, 5.02f, 1e-4f);
    EXPECT_NEAR(rb.position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
    // The ray runs along y = 5, where neither object stood before the move. It meets the ball near
    // x = 4.8, ahead of the wall.
    RaycastHit2D hit = Physics2D::Raycast({0, 5}, {1, 0}, 20.0f, Physics2D::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "ball") << "the ball's body went along";
    // Starts beyond the ball's right edge at about 5.3, so the wall is the first thing in the way.
    // Its left face is at 10 - 0.5 = 9.5.
    hit = Physics2D::Raycast({7, 5}, {1, 0}, 20.0f, Physics2D::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, 9.5f, 1e-4f) << "the static wall's body went along";
}

TEST(TransformSyncTest, AKinematicBodyMovedByCodePushesWhatIsInItsWay) {
    World world;
    StaticBox(world, "ground", {0, -0.5f}, {40, 1});
    GameObject& crate = Box(world, "crate", {2, 0.5f}, {1, 1});
    // Spans y from 0.2 to 1.0, so it clears the ground, whose top is at 0, and touches only the
    // crate.
    GameObject& pusher = Box(world, "pusher", {0, 0.6f}, {1, 0.8f}, RigidbodyType2D::Kinematic);
    pusher.AddComponent<TransformMover>().velocity = {2, 0};
    Steps(world, 100);  // two seconds: the pusher travels 4 units
    EXPECT_NEAR(pusher.transform().position().x, 4.0f, 1e-3f);
    // The pusher ends with its right face at 4.5, which puts the centre of a crate of width 1 at
    // 5.0 or beyond; 4.9 leaves a little slack for the contact.
    EXPECT_GT(crate.transform().position().x, 4.9f) << "pushed ahead, not passed through";
    EXPECT_EQ(pusher.GetComponent<Rigidbody2D>()->velocity(), glm::vec2(0, 0))
        << "the move left no velocity";
}

TEST(TransformSyncTest, MovePositionArrivesInOneStepAndJumpsAreImmediate) {
    World world;
    GameObject& platform = Box(world, "platform", {0, 0}, {2, 0.5f}, RigidbodyType2D::Kinematic);
    auto& rb = *platform.GetComponent<Rigidbody2D>();
    // Position and rotation are requested together and both have to be reached in the single step
    // that follows.
    rb.MovePosition({0.5f, 0.25f});
    rb.MoveRotation(10);
    Steps(world, 1);
    EXPECT_NEAR(platform.transform().position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(platform.transform().position().y, 0.25f, 1e-5f);
    EXPECT_NEAR(platform.transform().rotation(), 10.0f, 1e-3f);
    EXPECT_EQ(rb.velocity(), glm::vec2(0, 0));
    // SetPosition needs no step: the transform and the body are read straight afterwards and must
    // already agree.
    rb.SetPosition({30, 30});
    EXPECT_EQ(platform.transform().position(), glm::vec2(30, 30));
    EXPECT_EQ(rb.position(), glm::vec2(30, 30));
}

// A move further than a body may travel in one step (Box2D cuts such a step's speed) still
// arrives in one step and leaves the body no speed of its own, dynamic or kinematic.
TEST(TransformSyncTest, AFarMovePositionArrivesAndLeavesNoVelocity) {
    for (const RigidbodyType2D type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic}) {
        SCOPED_TRACE(type == RigidbodyType2D::Dynamic ? "dynamic" : "kinematic");
        World world;
        GameObject& weight = Box(world, "weight", {0, 0}, {0.5f, 0.5f}, type);
        auto& rb = *weight.GetComponent<Rigidbody2D>();
        // Gravity would pull the dynamic body away from its target during the later steps.
        rb.SetGravityScale(0.0f);
        // Covering 2.5 units in a step of 0.02 s would take 125 units per second.
        rb.MovePosition({0.0f, -2.5f});
        Steps(world, 1);
        EXPECT_NEAR(weight.transform().position().y, -2.5f, 1e-4f);
        // Further steps would reveal a leftover velocity or a delayed return, which a single step
        // could miss.
        Steps(world, 10);
        EXPECT_NEAR(weight.transform().position().y, -2.5f, 1e-4f) << "it stays where it was put";
        EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-4f);
    }
}

TEST(TransformSyncTest, MovingOrScalingAColliderUnderItsBodyRebuildsIt) {
    World world;
    GameObject& body = Box(world, "body", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    // The arm has a collider but no body of its own, so its shape belongs to the parent's body.
    GameObject& arm = world.CreateObject("arm", &body.transform());
    arm.transform().SetLocalPosition({2, 0});
    auto& armBox = arm.AddComponent<BoxCollider2D>(glm::vec2(1, 1));
    // Correct straight after the component is added, with no step in between.
    EXPECT_NEAR(armBox.bounds().center.x, 2.0f, 1e-5f);
    // Only the child's local values change while the body stays where it is, so a check of the
    // body's own position would not notice this move.
    arm.transform().SetLocalPosition({3, 1});
    arm.transform().SetLocalScale({2, 1});
    Steps(world, 1);
    EXPECT_NEAR(armBox.bounds().center.x, 3.0f, 1e-5f);
    EXPECT_NEAR(armBox.bounds().center.y, 1.0f, 1e-5f);
    // A width of 1 scaled by 2 gives 2, so the box now covers x from 2 to 4 and y from 0.5 to 1.5.
    EXPECT_NEAR(armBox.bounds().size().x, 2.0f, 1e-5f);
    EXPECT_EQ(armBox.attachedRigidbody(), body.GetComponent<Rigidbody2D>());
    // The two points lie just inside the upper right corner and just beyond the right edge, so the
    // old shape and a shape moved but not scaled would both fail.
    EXPECT_TRUE(armBox.OverlapPoint({3.9f, 1.4f}));
    EXPECT_FALSE(armBox.OverlapPoint({4.05f, 1.0f}));
}

// --- one-way platforms ---------------------------------------------------------------------------

struct OneWayCase {
    const char* name;
    // Whether the platform's collider uses the effector. The component itself is added in both
    // cases, so this flag is the only difference.
    bool effector;
    glm::vec2 start, velocity;
    float gravityScale;
    // Judges the box's final position.
    std::function<bool(glm::vec2 end)> expected;
    const char* collisions;  // pattern of the box's collision calls with the platform
};

void PrintTo(const OneWayCase& c, std::ostream* os) {
    *os << c.name;
}

class OneWayTest : public ::testing::TestWithParam<OneWayCase> {};

TEST_P(OneWayTest, PassesFromBelowAndTheSidesAndHoldsFromAbove) {
    const OneWayCase& c = GetParam();
    World world;
    GameObject& platform = StaticBox(world, "platform", {0, 0}, {4, 0.2f});  // top at 0.1
    platform.AddComponent<PlatformEffector2D>();
    platform.GetComponent<Collider2D>()->SetUsedByEffector(c.effector);
    GameObject& box = Box(world, "box", c.start, {1, 1});
    auto& rb = *box.GetComponent<Rigidbody2D>();
    rb.SetVelocity(c.velocity);
    rb.SetGravityScale(c.gravityScale);
    auto& log = box.AddComponent<ContactLog>();
    // Serves only the failure message, where it tells a box that never got up from one that fell
    // back.
    float highest = c.start.y;
    for (int i = 0; i < 150; i++) {
        world.Frame(kStep);
        highest = std::max(highest, box.transform().position().y);
    }
    glm::vec2 end = box.transform().position();
    EXPECT_TRUE(c.expected(end)) << "ended at (" << end.x << ", " << end.y << "), highest "
                                 << highest;
    // regex_match demands that the whole call sequence fits, so an extra call at the start or the
    // end fails the case.
    EXPECT_TRUE(std::regex_match(log.Pattern(), std::regex(c.collisions))) << log.Pattern();
}

// Landing means a centre at 0.6, the platform's top at 0.1 plus half a box. The side case has no
// gravity and must get beyond x = 3, where the box is clear of the platform's edge at 2. The first
// and last cases start alike and differ only in the flag: one ends on top, the other is held
// below.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneWayTest,
    ::testing::Values(
        OneWayCase{"JumpFromBelowLandsOnTop",
                   true,
                   {0, -2},
                   {0, 9},
                   1,
                   [](glm::vec2 e) { return std::abs(e.y - 0.6f) < 0.03f; },
                   "ES+"},
        OneWayCase{
            "ThroughTheSide", true, {-4, 0}, {5, 0}, 0, [](glm::vec2 e) { return e.x > 3.0f; }, ""},
        OneWayCase{"DroppedFromAbove",
                   true,
                   {1, 2},
                   {0, 0},
                   1,
                   [](glm::vec2 e) { return std::abs(e.y - 0.6f) < 0.03f; },
                   "ES+"},
        OneWayCase{"WithoutTheEffectorItBlocks",
                   false,
                   {0, -2},
                   {0, 9},
                   1,
                   [](glm::vec2 e) { return e.y < -0.5f; },
                   "ES*X"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BodyLifetimeTest, CollidersFollowTheirBodyInAndOut) {
    World world;
    GameObject& ground = StaticBox(world, "ground", {0, 0}, {10, 1});
    auto& groundLog = ground.AddComponent<ContactLog>();
    GameObject& box = StaticBox(world, "box", {0, 3}, {1, 1});  // a collider alone: static
    Steps(world, 10);
    EXPECT_EQ(box.transform().position().y, 3.0f);
    auto& rb = box.AddComponent<Rigidbody2D>();  // its collider moves onto the new body
    // The collider changes owner at once, without a step.
    EXPECT_EQ(box.GetComponent<Collider2D>()->attachedRigidbody(), &rb);
    Steps(world, 60);
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.03f);
    // The log sits on the ground, which has no body of its own and still hears about the contact.
    ASSERT_EQ(groundLog.Pattern().substr(0, 2), "ES");
    rb.SetEnabled(false);  // the collider stays, as a static one: static and static do not touch
    EXPECT_EQ(box.GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(box.GetComponent<Collider2D>()->inWorld());
    Steps(world, 2);
    EXPECT_EQ(groundLog.calls.back().kind, "CollisionExit");
    EXPECT_EQ(groundLog.Count("CollisionExit"), 1);
    // Moved while the body is disabled; enabling it must take up this new place and fall from
    // there, not from the old one.
    box.transform().SetPosition({0, 3});
    rb.SetEnabled(true);
    Steps(world, 60);
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.03f) << "fell again";
    // One entry for each landing, so neither switching the body off nor on reports an entry by
    // itself.
    EXPECT_EQ(groundLog.Count("CollisionEnter"), 2);
}

// --- mass ----------------------------------------------------------------------------------------

TEST(MassTest, TheSetMassIsTheBodysWhateverItsShapes) {
    World world;
    GameObject& big = Box(world, "big", {0, 0}, {3, 2});
    auto& rb = *big.GetComponent<Rigidbody2D>();
    // The starting mass is 1 although the shape has an area of 6, so the shape does not decide it.
    EXPECT_NEAR(rb.mass(), 1.0f, 1e-5f);
    rb.SetMass(2.5f);
    EXPECT_NEAR(rb.mass(), 2.5f, 1e-5f);
    GameObject& zone = world.CreateObject("zone", &big.transform());
    // Adding a shape must not make the body work out its mass anew and lose the 2.5 set above.
    zone.AddComponent<CircleCollider2D>(5.0f).SetTrigger(true);
    EXPECT_NEAR(rb.mass(), 2.5f, 1e-5f);
    EXPECT_NEAR(rb.worldCenterOfMass().x, 0.0f, 1e-5f) << "triggers add no mass";
    rb.SetUseAutoMass(true);
    // 3 by 2 at density 1 gives 6. The trigger circle of radius 5 would add about 78.5 if it
    // counted.
    EXPECT_NEAR(rb.mass(), 6.0f, 1e-4f) << "area 6 at density 1";
    // A density change takes effect at once while auto mass is on: 6 times 2 is 12, with no step
    // run.
    big.GetComponent<Collider2D>()->SetDensity(2.0f);
    EXPECT_NEAR(rb.mass(), 12.0f, 1e-4f);
}

}  // namespace
