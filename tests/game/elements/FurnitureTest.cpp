// The furniture on a fixture level built by the real loader: the rolling box (rolled from on
// top, pushed from the side, two riders, its sound), the spring's throw, the carrier, the
// one-way planks level and tilted, the turning wheel, the pins of spinning parts, the chain
// bridge, and the validation of bad field values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/ClipAnimator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/audio/AudioManager.h"
#include "game/characters/TargetBoxDetech.h"
#include "game/elements/Bounce.h"
#include "game/elements/BoxMoving.h"
#include "game/elements/BridgeChain.h"
#include "game/elements/ChongChongTransform.h"
#include "game/elements/ElementUse.h"
#include "game/elements/Rotate4ItemController.h"
#include "game/level/LevelScenarioTestScene.h"
#include "support/TempDir.h"

namespace {

using game::AudioManager;
using game::CharacterController;
namespace Use = game::ElementUse;

// furniture.tmj (44 x 12 units, y = minus the map's y): the floor's top at y -10 with a gap from x
// 30 to 35 spanned by the chain bridge; the rolling box (1.8) at x 6, the spring at 12, the carrier
// between x 17.4 and 21 at y -7.2, the level plank from x 22 to 25 and the tilted one from 26
// (tops 1.9 above the floor), the turning wheel at (38.5, -5), the free windmill at (8, -3).
constexpr float kFloor = -10.0f;

// Building an instance loads the map afresh, so a test that loops over cases makes a new one in
// every pass and no position or touch carries over. The use counts lie outside the object, in
// game::ElementUse, which is why the constructor clears them. The effects switch is also reached
// through a static call, and the tests that depend on it set it themselves after building the
// level.
class FurnitureLevel : public level_test::LevelScene {
public:
    FurnitureLevel() : LevelScene("furniture.tmj") {
        // A constructor can't use the fatal ASSERT form, so a map that fails to load is reported
        // here without ending the test. When this line fails, read its message first: later
        // failures in the same test probably follow from it.
        EXPECT_TRUE(level.ok()) << ::testing::PrintToString(level.errors);
        // Cleared before the first frames run, so that exact counts expected later, such as 1 for
        // "pushed rolling box", start from zero for this level.
        Use::Clear();
        Frames(2);
    }
    // The name must be one the map holds. A null result is reported with the name that was asked
    // for, and the caller gets a reference, so it has nothing to check itself.
    engine::GameObject& Object(const char* name) {
        engine::GameObject* o = world.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Precondition: the named object itself carries a T. The lookup is made on that object, and
    // the result is dereferenced without a test.
    template <class T>
    T& Get(const char* name) {
        return *Object(name).GetComponent<T>();
    }
    // Feet just above a point, still.
    void Drop(CharacterController& c, glm::vec2 at) { Place(c, at + glm::vec2{0.0f, 0.02f}); }
    // Sends the other character far away so that it plays no part.
    void Park(CharacterController& c) { Place(c, {4.0f, kFloor}); }
    // Keys are the kind of use followed by the object's name, as in "pressed spring". An absent
    // key reads as 0, and because the lookup goes through find, asking never adds an entry.
    int Uses(const std::string& key) {
        const auto& by = Use::ByElement();
        const auto it = by.find(key);
        return it == by.end() ? 0 : it->second;
    }
};

engine::Transform& Tr(CharacterController& c) {
    return c.body()->gameObject().transform();
}

float Vx(const engine::GameObject& o) {
    return o.GetComponent<engine::Rigidbody2D>()->velocity().x;
}

// --- rolling box -------------------------------------------------------------------------------

TEST(FurnitureTest, RollingBoxRollsAgainstTheStepsOfItsRiderButNotForASideTouch) {
    // For the touch from the side the expected result is an absence: the box may be shoved along,
    // but the joystick must not drive it the way it does from on top.
    struct Case {
        const char* what;
        bool onTop;
        float axis;
    };
    for (const Case& k : {Case{"on top, right", true, 1.0f}, Case{"on top, left", true, -1.0f},
                          Case{"from the side", false, 1.0f}}) {
        SCOPED_TRACE(k.what);
        FurnitureLevel s;
        engine::GameObject& boxObject = s.Object("rolling box");
        auto& box = s.Get<game::BoxMoving>("rolling box");
        // The box is 1.8 high, so at rest its centre lies 0.9 above the floor. The starting points
        // below are worked out from this centre and would be wrong if the box were still falling.
        ASSERT_NEAR(boxObject.transform().position().y, kFloor + 0.9f, 0.05f);
        const glm::vec2 centre = boxObject.transform().position();
        CharacterController& fire = s.Fire();
        s.Park(s.Ice());
        s.Drop(fire,
               k.onTop ? centre + glm::vec2{0.0f, 0.9f} : glm::vec2{centre.x - 1.25f, kFloor});
        if (!k.onTop) {
            // The side case starts 1.25 left of the centre, which is 0.35 outside the box's left
            // face at 0.9. The character therefore has to walk before it touches, and the stepping
            // ends at the touch so that the measurement starts from there.
            s.Hold("Horizontal", 1.0f, 40);  // walks into its side
            s.run.StepUntil([&] { return box.isPlayerCollision; }, 40);
        } else {
            s.Frames(10);
        }
        ASSERT_TRUE(box.isPlayerCollision);
        // checkUp on the box and isAboveBox on the character must agree about where the touch is.
        // Both are false for a side touch, although isPlayerCollision is true in either case.
        EXPECT_EQ(box.checkUp, k.onTop);
        EXPECT_EQ(fire.isAboveBox, k.onTop);
        EXPECT_EQ(box.player.get(), &fire.body()->gameObject());
        s.Hold("Horizontal", k.axis, 8);
        // Both extremes start at zero, so slowest can't end above 0 and fastest can't end below
        // it. Velocities of -0.2, -0.7 and -0.4 would give slowest -0.7 and fastest 0.
        float slowest = 0.0f, fastest = 0.0f;
        for (int i = 0; i < 8; i++) {
            s.Frames(1);
            slowest = std::min(slowest, Vx(boxObject));
            fastest = std::max(fastest, Vx(boxObject));
        }
        // Walking right into the box may push it right, so a positive speed proves nothing here.
        // With the axis at +1 the drive from on top would send it left, so a negative speed is
        // what would betray it.
        if (!k.onTop) {
            EXPECT_GE(slowest, -0.01f) << "the input never drives it from the side";
        } else if (k.axis > 0.0f) {
            EXPECT_LT(slowest, -0.5f) << "joystick right: the box goes left";
        } else {
            EXPECT_GT(fastest, 0.5f) << "joystick left: the box goes right";
        }
        if (k.onTop) {
            EXPECT_EQ(s.Uses("pushed rolling box"), 1) << "one push per touch";
        }
    }
}

// The order of landing decides the driver, so the two characters are put down at different times.
// Afterwards the one who does not drive leaves, which shows that checkUp belongs to the box as a
// whole and not to a particular rider.
TEST(FurnitureTest, RollingBoxWithTwoRidersIsDrivenByTheLastAndEitherLeavingStopsIt) {
    FurnitureLevel s;
    engine::GameObject& boxObject = s.Object("rolling box");
    auto& box = s.Get<game::BoxMoving>("rolling box");
    const glm::vec2 top = boxObject.transform().position() + glm::vec2{0.0f, 0.9f};
    CharacterController& fire = s.Fire();
    CharacterController& ice = s.Ice();
    // The riders stand 0.35 to either side of the centre, within the box's half width of 0.9. The
    // second is dropped from 0.3 higher and eight frames later, so she is certain to land last.
    s.Drop(fire, top + glm::vec2{-0.35f, 0.0f});
    s.Frames(8);
    s.Drop(ice, top + glm::vec2{0.35f, 0.3f});
    s.Frames(30);
    ASSERT_TRUE(box.checkUp);
    ASSERT_TRUE(fire.isAboveBox && ice.isAboveBox);
    EXPECT_EQ(box.targetBoxDetech.get(),
              ice.body()->gameObject().GetComponent<game::TargetBoxDetech>())
        << "the last one that landed drives it";

    // The fire boy (not the driver) hops off: checkUp clears, the box takes no more input.
    s.Place(fire, {top.x - 3.0f, kFloor});
    s.Frames(3);
    EXPECT_FALSE(box.checkUp);
    EXPECT_FALSE(fire.isAboveBox);
    EXPECT_TRUE(ice.isAboveBox) << "only the one leaving";
    // A set detector is therefore not enough to drive the box: it still points at the ice girl's
    // while checkUp is false, and the box ignores the stick.
    EXPECT_NE(box.targetBoxDetech.get(), nullptr) << "the driver's detector stays";
    // Taken after the fire boy has gone, so that whatever movement his leaving caused is not
    // counted against the ten frames of held input.
    const float x = boxObject.transform().position().x;
    s.Hold("Horizontal", 1.0f, 10);
    s.Frames(10);
    EXPECT_NEAR(boxObject.transform().position().x, x, 0.05f);
}

TEST(FurnitureTest, RollingBoxSoundsWithItsSpeedOnlyWhileTouchedAndWithEffectsOn) {
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        FurnitureLevel s;
        // The switch is set in both passes, not just to turn effects off, so that neither pass
        // depends on what an earlier test left behind. The volume check that follows makes sure
        // the setting took hold.
        AudioManager::SetEffectsSwitch(effects);
        ASSERT_EQ(AudioManager::sfxVolume(), effects ? 1.0f : 0.0f);
        engine::GameObject& boxObject = s.Object("rolling box");
        auto* source = boxObject.GetComponent<engine::AudioSource>();
        auto* body = boxObject.GetComponent<engine::Rigidbody2D>();
        // The speed is given directly to the body, so the box moves with nobody touching it. At 2
        // units a second it would be at full volume if speed alone decided.
        body->SetVelocity({2.0f, 0.0f});
        s.Frames(1);
        EXPECT_FLOAT_EQ(source->volume(), 0.0f) << "untouched, it rolls silently";
        // Lets that roll go on for a second before the character is placed, since his place is
        // measured from where the box is by then.
        s.Frames(60);
        CharacterController& fire = s.Fire();
        s.Park(s.Ice());
        s.Place(fire, {boxObject.transform().position().x - 1.5f, kFloor});
        s.Hold("Horizontal", 1.0f, 60);  // pushes it along from the side
        s.Frames(40);
        auto& box = s.Get<game::BoxMoving>("rolling box");
        ASSERT_TRUE(box.isPlayerCollision);
        const float speed = glm::length(body->velocity());
        // Guards the comparison below: a box standing still would have volume 0 with effects on as
        // well as off, and the two passes would prove nothing. With effects on, a speed of 0.5
        // gives volume 0.5, and anything from 1 upward gives 1.
        ASSERT_GT(speed, 0.3f);
        if (effects)
            EXPECT_NEAR(source->volume(), std::min(1.0f, speed), 1e-4f);
        else
            EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    }
}

// --- spring --------------------------------------------------------------------------------------

TEST(FurnitureTest, SpringThrowsACharacterOncePerLandingAndSkipsItsSoundWithEffectsOff) {
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        FurnitureLevel s;
        AudioManager::SetEffectsSwitch(effects);
        engine::GameObject& spring = s.Object("spring");
        auto* source = spring.GetComponent<engine::AudioSource>();
        auto* anim = spring.GetComponent<engine::ClipAnimator>();
        CharacterController& fire = s.Fire();
        s.Park(s.Ice());
        const glm::vec2 at = spring.transform().position();
        // The spring answers to a landing, so the character starts a unit above it and falls onto
        // it.
        s.Place(fire, at + glm::vec2{0.0f, 1.0f});
        s.run.StepUntil([&] { return fire.isJumpWithSpring; }, 60);
        ASSERT_TRUE(fire.isJumpWithSpring);
        s.Frames(1);
        EXPECT_TRUE(anim->IsInState("Bounce"));
        EXPECT_EQ(source->isPlaying(), effects) << "its own sound only with effects on";
        EXPECT_EQ(s.Uses("pressed spring"), 1);
        float peak = 0.0f;
        // The height is tracked as a maximum because the character is already on the way down
        // again by the end of these 90 frames or soon after; its final position would say little
        // about the throw.
        for (int i = 0; i < 90; i++) {
            s.Frames(1);
            peak = std::max(peak, Tr(fire).position().y - at.y);
        }
        // One impulse of 10 throws it about 5 units high; two would throw it four times as high.
        EXPECT_GT(peak, 4.0f);
        EXPECT_LT(peak, 7.0f);
        // The use count serves as the signal for the second landing. It would stay at 1 if the
        // spring could not be set off again after its first throw.
        s.run.StepUntil([&] { return s.Uses("pressed spring") == 2; }, 120);
        EXPECT_EQ(s.Uses("pressed spring"), 2) << "landing again throws again";
    }
}

TEST(FurnitureTest, SpringTouchedByATaggedObjectWithoutControllerOnlyAnimates) {
    FurnitureLevel s;
    engine::GameObject& spring = s.Object("spring");
    engine::GameObject& dummy = s.world.CreateObject("dummy");
    dummy.SetTag("Player");
    dummy.transform().SetPosition(spring.transform().position() + glm::vec2{0.0f, 1.0f});
    dummy.AddComponent<engine::Rigidbody2D>();
    dummy.AddComponent<engine::BoxCollider2D>(glm::vec2{0.5f, 0.5f});
    s.run.StepUntil(
        [&] { return spring.GetComponent<engine::ClipAnimator>()->IsInState("Bounce"); }, 60);
    EXPECT_TRUE(spring.GetComponent<engine::ClipAnimator>()->IsInState("Bounce"));
    s.Frames(10);
    EXPECT_LT(dummy.GetComponent<engine::Rigidbody2D>()->velocity().y, 1.0f) << "not thrown";
    // The total is checked and not just the spring's key, so a use noted under some other name
    // would be caught too.
    EXPECT_EQ(Use::Total(), 0);
}

// --- carrier, one-way planks ---------------------------------------------------------------------

TEST(FurnitureTest, CarrierTakesItsRiderAlongAndNotesTheRide) {
    FurnitureLevel s;
    engine::GameObject& carrier = s.Object("carrier");
    CharacterController& fire = s.Fire();
    s.Drop(fire, carrier.transform().position() + glm::vec2{0.0f, 0.2f});
    s.Frames(10);
    // The carrier moves its rider by making him a child of its transform. The steady offset
    // checked below follows from that.
    ASSERT_EQ(Tr(fire).parent(), &carrier.transform());
    // Measured once the rider has settled, not assumed to be zero, because the test is about the
    // distance staying the same while the carrier travels.
    const float offset = Tr(fire).position().x - carrier.transform().position().x;
    const float x0 = carrier.transform().position().x;
    s.Seconds(1.0);
    EXPECT_GT(carrier.transform().position().x, x0 + 1.0f) << "it travels toward pos2";
    EXPECT_NEAR(Tr(fire).position().x - carrier.transform().position().x, offset, 0.05f);
    EXPECT_EQ(s.Uses("ridden carrier"), 1);
}

// The two planks differ in usedByEffector, which is set on the level one and clear on the tilted
// one. The same jump from the floor beneath each plank shows what that flag means for a character.
TEST(FurnitureTest, LevelPlankLetsACharacterJumpUpThroughButATiltedOneIsSolidFromBelow) {
    struct Case {
        const char* plank;
        bool oneWay;
    };
    for (const Case& k : {Case{"level plank", true}, Case{"tilted plank", false}}) {
        SCOPED_TRACE(k.plank);
        FurnitureLevel s;
        engine::GameObject& plank = s.Object(k.plank);
        EXPECT_EQ(plank.GetComponent<engine::BoxCollider2D>()->usedByEffector(), k.oneWay);
        CharacterController& fire = s.Fire();
        s.Park(s.Ice());
        s.Place(fire, {plank.transform().position().x, kFloor});
        s.Frames(10);
        s.Hold("Jump", 1.0f, 3);
        // Long enough for the jump to be over, so the height read next is where the feet came to
        // rest. The plank's top is 1.9 above the floor: more than 1.7 means standing on it, less
        // than 0.1 means back on the ground.
        s.Frames(90);
        const float feet = Tr(fire).position().y;
        if (k.oneWay)
            EXPECT_GT(feet, kFloor + 1.7f) << "stands on the plank";
        else
            EXPECT_LT(feet, kFloor + 0.1f) << "the head hit the plank; back on the floor";
    }
}

// --- turning wheel -------------------------------------------------------------------------------

TEST(FurnitureTest, TurningWheelKeepsItsPlatformsLevelAndCarriesARider) {
    FurnitureLevel s;
    auto& wheel = s.Get<game::Rotate4ItemController>("turning wheel");
    ASSERT_EQ(wheel.point.size(), 4u);
    engine::GameObject& top = *wheel.ground[1];  // the platform over the top of the wheel
    CharacterController& fire = s.Fire();
    s.Drop(fire, top.transform().position() + glm::vec2{0.0f, 0.14f});
    const float turn0 = wheel.centerPointObject->transform().rotation();
    s.Seconds(2.0);
    // Rotation is counterclockwise when positive, so two seconds at 10 degrees give -20. The
    // difference is taken from turn0, which makes the wheel's angle at the start irrelevant.
    EXPECT_NEAR(wheel.centerPointObject->transform().rotation() - turn0, -20.0f, 0.5f)
        << "10 degrees a second, clockwise";
    // A platform has the same index as the point it hangs from. It follows that point's position
    // but not its rotation: the seat stays kHang above the pin in world axes, however far the
    // wheel has turned.
    for (size_t i = 0; i < 4; i++) {
        const glm::vec2 pin = wheel.point[i]->transform().position();
        const glm::vec2 seat = wheel.ground[i]->transform().position();
        EXPECT_NEAR(seat.x, pin.x, 1e-3f);
        EXPECT_NEAR(seat.y, pin.y + game::Rotate4ItemController::kHang, 1e-3f);
        EXPECT_NEAR(wheel.ground[i]->transform().rotation(), 0.0f, 1e-3f) << "level";
    }
    EXPECT_EQ(Tr(fire).parent(), &top.transform());
    EXPECT_NEAR(Tr(fire).position().x, top.transform().position().x, 0.1f)
        << "carried round with it";
    EXPECT_EQ(s.Uses("ridden turning wheel platform 1"), 1);
}

TEST(FurnitureTest, TurningWheelWithoutCentreDoesNothing) {
    FurnitureLevel s;
    auto& wheel = s.Get<game::Rotate4ItemController>("turning wheel");
    // The centre is taken away from a wheel that has already been running, so the update has to
    // cope with null at any time and not just at the start. The seats must then stay exactly
    // equal, as nothing may write to them.
    wheel.centerPointObject = nullptr;
    std::vector<glm::vec2> seats;
    for (auto& g : wheel.ground)
        seats.push_back(g->transform().position());
    s.Seconds(1.0);
    for (size_t i = 0; i < 4; i++)
        EXPECT_EQ(wheel.ground[i]->transform().position(), seats[i]);
}

// --- pins, chain bridge --------------------------------------------------------------------------

TEST(FurnitureTest, PinsHoldASpinningPartAtItsPointWhileItTurns) {
    FurnitureLevel s;
    engine::GameObject& mill = s.Object("windmill");
    const glm::vec2 at = mill.transform().position();
    auto* body = mill.GetComponent<engine::Rigidbody2D>();
    // An unpinned body with this velocity would drift about 1.8 units in half a second (speed 3.6
    // times 0.5), well over the 0.1 allowed. The spin of 90 would turn it 45 degrees, so the limit
    // of 10 leaves room for losses.
    body->SetVelocity({3.0f, -2.0f});
    body->SetAngularVelocity(90.0f);
    s.Seconds(0.5);
    EXPECT_NEAR(glm::length(mill.transform().position() - at), 0.0f, 0.1f);
    EXPECT_GT(std::fabs(mill.transform().rotation()), 10.0f) << "it turns freely";

    // ChongChong2Transform puts its object at a fixed point whatever its position was. The part
    // starts at (5, 5), far from there, so the component must have moved it within one frame.
    engine::GameObject& part = s.world.CreateObject("part");
    part.transform().SetPosition({5.0f, 5.0f});
    part.AddComponent<game::ChongChong2Transform>();
    s.Frames(1);
    EXPECT_EQ(part.transform().position(), glm::vec2(-0.96f, -2.73f));
}

TEST(FurnitureTest, ChainBridgeHoldsARiderAndRattlesWithItsSpeedWhateverTheEffects) {
    FurnitureLevel s;
    // The opposite of the rolling box: with effects off the links still sound, and the volume
    // checks below expect exactly that.
    AudioManager::SetEffectsSwitch(false);
    engine::GameObject& bridge = s.Object("bridge");
    std::vector<engine::GameObject*> links;
    for (engine::Transform* t : bridge.transform().children())
        if (t->gameObject().GetComponent<game::BridgeChain>()) links.push_back(&t->gameObject());
    ASSERT_EQ(links.size(), 10u) << "5 units of 0.5-unit links";
    // Goes through the whole component list, so every hinge on a link is checked, however many it
    // carries. One hinge without its joint would leave a break in the chain.
    for (engine::GameObject* l : links)
        for (auto& c : l->components())
            if (auto* h = dynamic_cast<engine::HingeJoint2D*>(c.get())) {
                EXPECT_TRUE(h->jointed()) << l->name();
            }
    CharacterController& fire = s.Fire();
    s.Drop(fire, {bridge.transform().position().x, kFloor + 0.2f});
    float loudest = 0.0f;
    for (int i = 0; i < 30; i++) {
        s.Frames(1);
        const auto* mid = links[5];
        const float v = glm::length(mid->GetComponent<engine::Rigidbody2D>()->velocity());
        // Checked in every frame and not once at the end, since the link's speed changes as the
        // bridge sags: at 0.3 units a second the volume must be 0.3 in that same frame.
        EXPECT_NEAR(mid->GetComponent<engine::AudioSource>()->volume(), std::min(1.0f, v), 1e-4f);
        loudest = std::max(loudest, mid->GetComponent<engine::AudioSource>()->volume());
    }
    // Without this the loop would also pass on a bridge that never moved, with speed and volume
    // both 0 throughout.
    EXPECT_GT(loudest, 0.05f) << "it sags under the rider and rattles";
    s.Seconds(1.5);
    EXPECT_GT(Tr(fire).position().y, kFloor - 1.0f) << "held up, not fallen through";
    EXPECT_LT(Tr(fire).position().y, kFloor + 0.3f) << "not thrown up by the bridge";
}

// --- validation ----------------------------------------------------------------------------------

TEST(FurnitureTest, BadFieldValuesAreRefusedNamingTheObjectAndField) {
    testing_support::TempDir dir;
    // One map with three faults of different kinds: a number out of range, a word that is not
    // among the choices, and a name that leads to no pin. Putting them together also shows that
    // the loader goes on after the first error and reports the rest.
    const auto file = level_test::MapWith(
        dir,
        nlohmann::json::array(
            {{{"name", "big spring"},
              {"type", "Spring"},
              {"x", 64},
              {"y", 64},
              {"properties", {{{"name", "jumpHeight"}, {"type", "float"}, {"value", 90}}}}},
             {{"name", "odd wheel"},
              {"type", "TurningWheel"},
              {"x", 96},
              {"y", 64},
              {"properties", {{{"name", "direction"}, {"type", "string"}, {"value", "sideways"}}}}},
             {{"name", "loose mill"},
              {"type", "Windmill"},
              {"x", 128},
              {"y", 64},
              {"properties", {{{"name", "pin"}, {"type", "string"}, {"value", "nowhere"}}}}}}));
    // A bare world is used here because FurnitureLevel expects its map to load without errors.
    engine::World world;
    game::LevelLoadResult r = game::LoadLevel(world, file, "levels/bad.tmj");
    EXPECT_FALSE(r.ok());
    const std::string all = ::testing::PrintToString(r.errors);
    for (const char* part : {"'big spring' (Spring): property 'jumpHeight'",
                             "'odd wheel' (TurningWheel): property 'direction'",
                             "'loose mill' (Windmill): property 'pin'"})
        EXPECT_NE(all.find(part), std::string::npos) << part << " in " << all;
}

}  // namespace
