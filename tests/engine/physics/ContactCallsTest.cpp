// Collision and trigger calls: each arrives exactly once per step, in the order enter, stay...,
// exit, on both sides, with contact points and normals seen from the receiver.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "PhysicsTestSupport.h"

namespace {

using namespace physics_test;

// Every call of one pair on consecutive frames: enter, stays, one exit.
void ExpectOnceEachStep(const ContactLog& log, bool trigger, const char* who) {
    // The trace puts who into the message of each check that fails below; the same checks run for
    // both sides of a pair.
    SCOPED_TRACE(who);
    ASSERT_FALSE(log.calls.empty());
    // regex_match has to fit the whole string, so "ESSX" passes, while "EX" (no stay between) and
    // "ESXES" (a second contact) fail. The case of the letters matters too: a trigger pair
    // reported through the collision callbacks fails.
    EXPECT_TRUE(std::regex_match(log.Pattern(), std::regex(trigger ? "es+x" : "ES+X")))
        << log.Pattern();
    // Neighbouring calls must lie exactly one frame apart: a call delivered twice in a step gives
    // a difference of 0, a skipped step gives 2. The pattern holds no frame numbers and would let
    // both through.
    for (size_t i = 1; i < log.calls.size(); i++)
        EXPECT_EQ(log.calls[i].frame, log.calls[i - 1].frame + 1)
            << "call " << i << " " << log.calls[i].kind;
}

class ContactCallsTest : public ::testing::TestWithParam<bool> {};

// The box's bottom starts at y = 1.0, half a unit above the ground's top at 0.5, so both logs are
// in place before the first contact. As a trigger the ground lets the box fall through, which
// brings the exit by itself; as a solid it holds the box, which must be thrown off to get one.
TEST_P(ContactCallsTest, EnterStayExitOncePerStepOnBothSides) {
    const bool trigger = GetParam();
    World world;
    GameObject& ground = StaticBox(world, "ground", {0, 0}, {10, 1});
    // Only the ground's collider is made a trigger, yet both logs are expected to hold trigger
    // calls: one trigger side makes the whole pair a trigger pair.
    ground.GetComponent<Collider2D>()->SetTrigger(trigger);
    auto& groundLog = ground.AddComponent<ContactLog>();
    GameObject& box = Box(world, "box", {0, 1.5f}, {1, 1});
    auto& boxLog = box.AddComponent<ContactLog>();

    // Falls onto (or through) the ground; a landed box is thrown up again after a while.
    for (int i = 0; i < 150; i++) {
        // The throw comes after 1.6 s and leaves 70 frames, or 1.4 s, in which the box must not
        // land again, since a second enter would break the pattern. At a gravity of 9.81 a throw
        // at speed 8 stays up for about 1.6 s, so a slower throw or a much longer loop would fail.
        if (!trigger && i == 80) box.GetComponent<Rigidbody2D>()->SetVelocity({0, 8});
        world.Frame(kStep);
    }
    ExpectOnceEachStep(groundLog, trigger, "ground");
    ExpectOnceEachStep(boxLog, trigger, "box");
    EXPECT_EQ(groundLog.calls.front().other, "box");
    EXPECT_EQ(boxLog.calls.front().other, "ground");
    // Both sides must hear the first and the last call in the same frame; neither may lag a step
    // behind the other.
    EXPECT_EQ(groundLog.calls.front().frame, boxLog.calls.front().frame);
    EXPECT_EQ(groundLog.calls.back().frame, boxLog.calls.back().frame);
}

INSTANTIATE_TEST_SUITE_P(CollisionAndTrigger, ContactCallsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Trigger" : "Collision"; });

TEST(ContactPointsTest, NormalsPointAtTheReceiverAndPointsLieOnTheBoxBottom) {
    World world;
    GameObject& ground = StaticBox(world, "ground", {0, 0}, {10, 1});  // top at y = 0.5
    auto& groundLog = ground.AddComponent<ContactLog>();
    GameObject& box = Box(world, "box", {2, 1.2f}, {1, 1});
    auto& boxLog = box.AddComponent<ContactLog>();
    Steps(world, 40);

    ASSERT_GE(boxLog.calls.size(), 1u);
    ASSERT_EQ(boxLog.calls.front().kind, "CollisionEnter");
    // These are references into the logs' vectors, so no step may run while they are in use: a
    // further call could make a vector grow and move its elements.
    const auto& boxPoints = boxLog.calls.front().points;
    const auto& groundPoints = groundLog.calls.front().points;
    // The counts are fatal checks because the loops below would pass without testing anything on
    // an empty list.
    ASSERT_EQ(boxPoints.size(), 2u) << "a box flat on the ground touches at two corners";
    ASSERT_EQ(groundPoints.size(), 2u);
    for (const ContactPoint2D& p : boxPoints) {
        EXPECT_NEAR(p.normal.x, 0.0f, 1e-4f);
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(p.point.y, 0.5f, 0.03f);  // the box's bottom face, resting on the ground's top
        // The box is centred on x = 2 and 1 wide, so its bottom corners are at 1.5 and 2.5; the
        // ground reaches from -5 to 5 and does not cut the contact short.
        EXPECT_GE(p.point.x, 1.5f - 0.02f);
        EXPECT_LE(p.point.x, 2.5f + 0.02f);
        EXPECT_LT(p.separation, 0.03f);
    }
    for (const ContactPoint2D& p : groundPoints) {
        EXPECT_NEAR(p.normal.x, 0.0f, 1e-4f);
        // It is the same contact seen from the other side: the ground is the receiver here, so the
        // normal points down into it.
        EXPECT_NEAR(p.normal.y, -1.0f, 1e-4f);
    }
    // Stays carry points too; the box has come to rest on the ground.
    ASSERT_EQ(boxLog.calls.back().kind, "CollisionStay");
    EXPECT_EQ(boxLog.calls.back().points.size(), 2u);
    // At rest the centre is at the ground's top plus half the box's height, 0.5 + 0.5 = 1.0.
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.03f);
}

// The body sits on the parent and the collider on the child, so a contact of the child's collider
// has two objects to reach. Each must get the calls, and neither may get them twice.
TEST(ContactReceiversTest, TheBodyObjectAboveAColliderHearsItsContactsOnce) {
    World world;
    StaticBox(world, "ground", {0, 0}, {10, 1});
    GameObject& player = world.CreateObject("player");
    player.transform().SetPosition({0, 2});
    player.AddComponent<Rigidbody2D>();
    auto& playerLog = player.AddComponent<ContactLog>();
    GameObject& feet = world.CreateObject("feet", &player.transform());
    feet.AddComponent<BoxCollider2D>(glm::vec2(0.5f, 0.5f));
    auto& feetLog = feet.AddComponent<ContactLog>();
    Steps(world, 60);

    EXPECT_EQ(feet.GetComponent<Collider2D>()->attachedRigidbody(),
              player.GetComponent<Rigidbody2D>());
    EXPECT_TRUE(std::regex_match(playerLog.Pattern(), std::regex("ES+"))) << playerLog.Pattern();
    // "ES+" would also accept stays that come twice per step, so the two logs are compared as
    // well: calls doubled on one object alone make its pattern longer.
    EXPECT_EQ(feetLog.Pattern(), playerLog.Pattern());
}

// Leaving the world ends the contacts at once, with one exit call, and returning starts them
// again.
struct Removal {
    const char* name;
    bool boxHearsExit;  // the box's own (still enabled) components get the exit too
    void (*remove)(World&, GameObject& box);
    void (*restore)(GameObject& box);  // null: gone for good
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Removal. Without it the struct would be shown as raw bytes.
void PrintTo(const Removal& r, std::ostream* os) {
    *os << r.name;
}

class RemovalTest : public ::testing::TestWithParam<Removal> {};

// The exit has to arrive during the removal itself, so it is checked before any further steps run.
// After that the ground's log must stand still until the box is put back, which counts as a new
// contact with its own enter.
TEST_P(RemovalTest, EndsContactsWithOneExitAtOnce) {
    const Removal& r = GetParam();
    World world;
    GameObject& ground = StaticBox(world, "ground", {0, 0}, {10, 1});
    auto& groundLog = ground.AddComponent<ContactLog>();
    GameObject& box = Box(world, "box", {0, 1.1f}, {1, 1});
    auto& boxLog = box.AddComponent<ContactLog>();
    Steps(world, 30);
    ASSERT_EQ(groundLog.Count("CollisionEnter"), 1);
    const size_t boxCallsBefore = boxLog.calls.size();

    r.remove(world, box);
    EXPECT_EQ(groundLog.Count("CollisionExit"), 1) << "exit delivered during the removal";
    EXPECT_EQ(groundLog.calls.back().kind, "CollisionExit");
    EXPECT_EQ(groundLog.calls.back().other, "box");
    // The box's log may be read only when the box can come back. In the other case the object has
    // been destroyed together with its log, and boxLog refers to nothing.
    if (r.restore) {
        EXPECT_EQ(boxLog.calls.size() - boxCallsBefore, r.boxHearsExit ? 1u : 0u);
    }
    const size_t groundCalls = groundLog.calls.size();
    Steps(world, 10);
    EXPECT_EQ(groundLog.calls.size(), groundCalls) << "nothing more while it is out";
    EXPECT_EQ(world.physics().contacts().touchingPairCount(), 0);

    if (!r.restore) {
        // The ground has a collider but no Rigidbody2D, so with the box gone no body is counted
        // and one collider remains.
        EXPECT_EQ(world.physics().bodyCount(), 0);
        EXPECT_EQ(world.physics().colliderCount(), 1);
        return;
    }
    r.restore(box);
    Steps(world, 30);
    EXPECT_EQ(groundLog.Count("CollisionEnter"), 2) << "back in the world, touching again";
    EXPECT_EQ(groundLog.Count("CollisionExit"), 1);
}

// The second field follows from what stays enabled. Deactivating the object silences its log along
// with the collider, while disabling the collider alone leaves the log able to hear the exit.
const Removal kRemovals[] = {
    {"DestroyObject", false,
     [](World& w, GameObject& box) {
         w.Destroy(box);
         w.Frame(kStep);  // destroyed at the end of this frame
     },
     nullptr},
    {"DeactivateObject", false, [](World&, GameObject& box) { box.SetActive(false); },
     [](GameObject& box) { box.SetActive(true); }},
    {"DisableCollider", true,
     [](World&, GameObject& box) { box.GetComponent<Collider2D>()->SetEnabled(false); },
     [](GameObject& box) { box.GetComponent<Collider2D>()->SetEnabled(true); }},
};

INSTANTIATE_TEST_SUITE_P(Removals, RemovalTest, ::testing::ValuesIn(kRemovals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContactReceiversTest, ASleepingOrRetypedPairGoesOnStayingWithoutNewEnter) {
    World world;
    GameObject& ground = StaticBox(world, "ground", {0, 0}, {10, 1});
    auto& groundLog = ground.AddComponent<ContactLog>();
    GameObject& box = Box(world, "box", {0, 1.1f}, {1, 1});
    Steps(world, 80);  // long enough to fall asleep
    EXPECT_TRUE(box.GetComponent<Rigidbody2D>()->IsSleeping());
    // Box2D deletes a body's contacts when its type changes, so this switch there and back ends
    // the touch inside Box2D. No step runs in between, and the ground must see neither an exit nor
    // a second enter.
    box.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    box.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(world, 5);
    EXPECT_TRUE(std::regex_match(groundLog.Pattern(), std::regex("ES+"))) << groundLog.Pattern();
    // 80 + 5 frames have run, and one call is due in each frame from the enter to frame 85, both
    // included: an enter in frame 10 gives 85 - 10 + 1 = 76 calls. A stay missed while the box
    // slept would make the count too small.
    EXPECT_EQ(static_cast<int>(groundLog.calls.size()),
              85 - static_cast<int>(groundLog.calls.front().frame) + 1);
}

// Asks for every kind of world change from inside its collision call.
class ChangesWorldOnContact : public Component {
public:
    // Both pointers are used without a null check, so they must be set before the first contact.
    GameObject* victim = nullptr;
    GameObject* teleported = nullptr;
    int enters = 0;

    void OnCollisionEnter2D(const Collision2D&) override {
        // The changes are made once. Later enters are counted but do nothing, which also keeps
        // victim from being used after it has been destroyed.
        if (enters++ > 0) return;
        World& w = world();
        GameObject& spawned = w.CreateObject("spawned");
        spawned.transform().SetPosition({5, 3});
        spawned.AddComponent<Rigidbody2D>();
        spawned.AddComponent<CircleCollider2D>(0.25f);
        GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        teleported->GetComponent<Rigidbody2D>()->SetPosition({-5, 4});
        w.Destroy(*victim);
        GetComponent<Collider2D>()->SetTrigger(true);
    }

private:
    template <class T>
    T* GetComponent() {
        return gameObject().GetComponent<T>();
    }
};

TEST(WorldChangesTest, ChangesAskedForInsideAContactCallTakeEffectAfterTheStep) {
    World world;
    StaticBox(world, "ground", {0, 0}, {20, 1});
    GameObject& box = Box(world, "box", {0, 1.2f}, {1, 1});
    GameObject& victim = Box(world, "victim", {3, 5}, {1, 1});
    Ref<GameObject> victimRef(&victim);
    GameObject& other = Box(world, "other", {-3, 5}, {1, 1});
    auto& changer = box.AddComponent<ChangesWorldOnContact>();
    changer.victim = &victim;
    changer.teleported = &other;

    int frames = 0;
    // The loop stops right after the frame of the first contact, so the checks below see the world
    // as that one frame left it. The limit of 60 frames keeps a contact that never comes from
    // hanging the test.
    while (changer.enters == 0 && frames++ < 60)
        world.Frame(kStep);
    ASSERT_EQ(changer.enters, 1);
    EXPECT_EQ(box.GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Static);
    EXPECT_EQ(box.GetComponent<Rigidbody2D>()->body()->GetType(), b2_staticBody);
    // Exact equality holds because the teleport is applied after the step: had the body been
    // simulated after the move, gravity would already have shifted it from y = 4.
    EXPECT_EQ(other.GetComponent<Rigidbody2D>()->position(), glm::vec2(-5, 4));
    EXPECT_EQ(other.transform().position(), glm::vec2(-5, 4));
    GameObject* spawned = world.Find("spawned");
    ASSERT_NE(spawned, nullptr);
    EXPECT_NE(spawned->GetComponent<Rigidbody2D>()->body(), nullptr);
    EXPECT_FALSE(victimRef) << "destroyed at the end of the frame";
    EXPECT_EQ(world.physics().bodyCount(), 3);  // box, other, spawned

    // The world goes on normally: the spawned ball falls and lands.
    Steps(world, 60);
    // The ball rests with its centre one radius above the ground's top, 0.5 + 0.25 = 0.75. The
    // ground is 20 wide, so it is still below the ball at x = 5.
    EXPECT_NEAR(spawned->transform().position().y, 0.75f, 0.03f);
}

}  // namespace

namespace {

// Stands in for the physics world's own listener, to reach code while Box2D is locked.
class ChangeWhileLocked : public b2ContactListener {
public:
    b2World* box2d = nullptr;
    std::function<void()> change;
    bool ran = false;
    bool wasLocked = false;
    void BeginContact(b2Contact*) override {
        if (ran) return;
        // The flag is set before change() runs, so a contact that begins later, or during the
        // change itself, does not run it again.
        ran = true;
        wasLocked = box2d->IsLocked();
        change();
    }
};

// Box2D does not allow bodies to be created, destroyed, moved or retyped during its step, so the
// engine has to hold these requests back and carry them out when the step is over. Replacing the
// contact listener lets the test make them in the middle of a step.
TEST(WorldChangesTest, ChangesMadeWhileBox2DIsLockedWaitForTheEndOfTheStep) {
    World world;
    StaticBox(world, "ground", {0, 0}, {20, 1});
    GameObject& box = Box(world, "box", {0, 1.2f}, {1, 1});
    GameObject& other = Box(world, "other", {-3, 5}, {1, 1});
    GameObject& leaving = Box(world, "leaving", {3, 5}, {1, 1});
    GameObject& trimmed = Box(world, "trimmed", {6, 5}, {1, 1});
    ChangeWhileLocked listener;
    listener.box2d = &world.physics().box2d();
    listener.change = [&] {
        box.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        other.GetComponent<Rigidbody2D>()->SetPosition({-5, 4});
        GameObject& spawned = world.CreateObject("spawned");
        spawned.AddComponent<Rigidbody2D>();
        spawned.AddComponent<CircleCollider2D>(0.25f);
        leaving.SetActive(false);
        trimmed.GetComponent<Collider2D>()->SetEnabled(false);
    };
    world.physics().box2d().SetContactListener(&listener);
    int frames = 0;
    while (!listener.ran && frames++ < 60)
        world.Frame(kStep);
    ASSERT_TRUE(listener.ran);
    // Without this check the test could pass although the changes were made outside the step,
    // where nothing has to wait.
    EXPECT_TRUE(listener.wasLocked);
    EXPECT_EQ(box.GetComponent<Rigidbody2D>()->body()->GetType(), b2_staticBody);
    EXPECT_EQ(other.GetComponent<Rigidbody2D>()->position(), glm::vec2(-5, 4));
    EXPECT_EQ(other.transform().position(), glm::vec2(-5, 4));
    GameObject* spawned = world.Find("spawned");
    ASSERT_NE(spawned, nullptr);
    EXPECT_NE(spawned->GetComponent<Rigidbody2D>()->body(), nullptr);
    EXPECT_EQ(spawned->GetComponent<Collider2D>()->shapeCount(), 1);
    // Deactivating the whole object takes its body out of the world, while trimmed loses its
    // collider but keeps its body. That is why the count below includes trimmed and not leaving.
    EXPECT_EQ(leaving.GetComponent<Rigidbody2D>()->body(), nullptr);
    EXPECT_FALSE(leaving.GetComponent<Collider2D>()->inWorld());
    EXPECT_FALSE(trimmed.GetComponent<Collider2D>()->inWorld());
    EXPECT_EQ(world.physics().bodyCount(), 4);  // box, other, trimmed, spawned
}

}  // namespace
