// The switches on small maps built through the game's prefabs, in a world stepped with physics:
// the shared and timed buttons with their gates, the turning button, the lever, the winding
// chain and the counterweight elevator; then the map checks of their fields and a whole level.
// Characters and boxes are stood in for by tagged bodies dropped where the test wants them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/content/Content.h"
#include "engine/content/MapReport.h"
#include "engine/content/TiledMap.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/CharacterController.h"
#include "game/elements/ControllRope3.h"
#include "game/elements/ElementPrefabs.h"
#include "game/elements/ElementUse.h"
#include "game/elements/FixedWheelController.h"
#include "game/elements/RopeElevator.h"
#include "game/elements/controllerRope.h"
#include "game/elements/controllerRope2.h"
#include "game/elements/gatCan.h"
#include "game/elements/xich.h"
#include "game/level/LevelLoader.h"
#include "game/level/LevelScenarioTestScene.h"
#include "support/CharacterTestRun.h"
#include "support/TempDir.h"

namespace {

using engine::GameObject;
using nlohmann::json;

// Pixels in a world unit. It has to agree with the pixelsPerUnit property that MapJson writes, or
// the built objects land at other positions than the tests ask for.
constexpr float kPpu = 32.0f;

// A map object in world units: a rectangle centred at `at` of `size`, or a point at `at` when
// the size is zero. `refs` name other objects of the map by their names.
struct Obj {
    using Refs = std::map<std::string, std::string>;
    Obj(std::string type_, std::string name_, glm::vec2 at_, glm::vec2 size_ = {0.0f, 0.0f},
        json props_ = json::array(), Refs refs_ = {})
        : type(std::move(type_)),
          name(std::move(name_)),
          at(at_),
          size(size_),
          props(std::move(props_)),
          refs(std::move(refs_)) {}

    // Empty for plain objects that need no prefab of their own, such as gate markers and the
    // targets that get turned.
    std::string type;
    // Unique within a map: MapJson takes ids from it and the fixture looks objects up by it, so of
    // two equal names only the later would be found.
    std::string name;
    glm::vec2 at;
    glm::vec2 size;
    json props;
    // Maps a field name to the name of its target, for example "gate" to "G1". MapJson turns the
    // target into an id.
    Refs refs;
};

// The Tiled JSON of a one-layer map of these objects (ids in order, from 1).
json MapJson(const std::vector<Obj>& objects) {
    // All ids are given out before any object is written, so that a reference can point forwards.
    // The two elevators need this, as each names the other.
    std::map<std::string, int> ids;
    for (std::size_t i = 0; i < objects.size(); i++)
        ids[objects[i].name] = static_cast<int>(i) + 1;
    json list = json::array();
    for (const Obj& o : objects) {
        json props = o.props;
        // A target that is not in the map makes ids.at throw, so a misspelt name in a test cannot
        // pass as a missing field.
        for (const auto& [field, target] : o.refs)
            props.push_back({{"name", field}, {"type", "object"}, {"value", ids.at(target)}});
        // The exact comparison is enough, because a point's size is the literal zero of the
        // default argument or of an empty brace pair.
        const bool point = o.size == glm::vec2{0.0f, 0.0f};
        // Tiled places a rectangle by its top left corner with y growing downwards, while Obj has
        // a centre and y growing upwards. The floor, centred at (10, -0.5) with size 30 by 1,
        // becomes x (10 - 15) * 32 = -160 and y 0, 960 pixels wide and 32 high.
        json j = {{"id", ids.at(o.name)},
                  {"name", o.name},
                  {"type", o.type},
                  {"x", (o.at.x - o.size.x * 0.5f) * kPpu},
                  {"y", -(o.at.y + o.size.y * 0.5f) * kPpu},
                  {"width", o.size.x * kPpu},
                  {"height", o.size.y * kPpu},
                  {"rotation", 0},
                  {"visible", true},
                  {"properties", props}};
        if (point) j["point"] = true;
        list.push_back(j);
    }
    return {
        {"type", "map"},
        {"orientation", "orthogonal"},
        {"renderorder", "right-down"},
        {"width", 40},
        {"height", 20},
        {"tilewidth", 32},
        {"tileheight", 32},
        {"infinite", false},
        {"nextobjectid", static_cast<int>(objects.size()) + 1},
        {"properties", json::array({{{"name", "pixelsPerUnit"}, {"type", "int"}, {"value", 32}}})},
        {"layers",
         json::array(
             {{{"id", 1}, {"name", "Level"}, {"type", "objectgroup"}, {"objects", list}}})}};
}

// The uses of a kind noted so far.
int Uses(const char* kind) {
    // Looked up with find, since a kind that has not been noted has no entry; it counts as 0.
    const auto& byKind = game::ElementUse::ByKind();
    const auto it = byKind.find(kind);
    return it == byKind.end() ? 0 : it->second;
}

// The declared type and the value are not checked against each other, so a test can also write a
// value of the wrong kind.
json Prop(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// The floor every map stands on: its top at y 0.
Obj Floor() {
    // Covers x -5 to 25. Anything that has to stand or land must be placed within that range.
    return {"Ground", "Floor", {10.0f, -0.5f}, {30.0f, 1.0f}};
}

// A gate at x with its two markers, `rise` above: "<name>", "<name>Rest", "<name>Open".
std::vector<Obj> GateAt(const std::string& name, float x, float rise = 2.0f) {
    // The gate is 3 high and centred at 1.5, so it stands on the floor. Its Rest marker is at the
    // same centre and, with the default rise, its Open marker is at 1.5 + 2 = 3.5, the height the
    // tests expect of an open gate. The order gate, Rest, Open matters to a test that picks the
    // marker by index.
    return {{"Gate", name, {x, 1.5f}, {0.4f, 3.0f}},
            {"", name + "Rest", {x, 1.5f}},
            {"", name + "Open", {x, 1.5f + rise}}};
}

// Keeps the order of the parts, so an object's index in the result can be worked out from the
// lists passed in.
std::vector<Obj> Join(std::vector<std::vector<Obj>> parts) {
    std::vector<Obj> all;
    for (auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Each test builds a map, drops bodies on it, lets time run and then reads positions, sounds and
// noted uses. A test that builds several maps in a row has to destroy the old objects itself,
// because they share one world.
class SwitchTest : public ::testing::Test, public testing_support::CharacterTestRun {
protected:
    SwitchTest() {
        // The content root is set before any map is built. The sound log and the noted uses are
        // reached through static calls and outlive a test, so they are emptied here for the counts
        // to start at 0.
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        engine::AudioMixer::log().Clear();
        game::ElementUse::Clear();
    }

    // Builds the map into the world (failing the test on any error) and runs a frame.
    void Build(const std::vector<Obj>& objects) {
        engine::MapReport report;
        auto map = engine::TiledMap::Parse(MapJson(objects).dump(), "switches.tmj", report);
        // A failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(map);
        auto built = level_test::GamePrefabs().Build(world, *map, report);
        ASSERT_TRUE(built) << (report.ErrorLines().empty() ? "" : report.ErrorLines()[0]);
        level = *built;
        // Relies on the built objects having the same order as the list passed in: entry i of one
        // belongs to entry i of the other.
        for (std::size_t i = 0; i < objects.size(); i++)
            byName[objects[i].name] = level.objects[i].get();
        Frames(1);
    }

    // The errors of a map that should not load.
    std::vector<std::string> Errors(const std::vector<Obj>& objects) {
        engine::MapReport report;
        auto map = engine::TiledMap::Parse(MapJson(objects).dump(), "bad.tmj", report);
        // Parsing and building write to the same report, so a map refused at either stage gives
        // its messages here. The build's result is not needed.
        if (map) level_test::GamePrefabs().Build(world, *map, report);
        return report.ErrorLines();
    }

    // Throws for a name that was not in a built map.
    GameObject& At(const std::string& name) { return *byName.at(name); }
    glm::vec2 Pos(const std::string& name) { return At(name).transform().position(); }

    // A body standing in for a character ("Player", "PlayerIce") or a box ("box"), its bottom
    // at `feet`.
    GameObject& Presser(const std::string& tag, glm::vec2 feet, float mass = 1.0f) {
        GameObject& o = world.CreateObject(tag + " stand-in");
        o.SetTag(tag);
        // A box is told apart by its layer as well as by its tag; for the character tags the layer
        // is left alone.
        if (tag == "box") o.SetLayer(game::kBoxLayer);
        // Half the collider's height of 0.6 is added, so that `feet` is the bottom edge. With feet
        // at y 0.1 the centre starts at 0.4 and the body drops 0.1 onto the floor.
        o.transform().SetPosition(feet + glm::vec2{0.0f, 0.3f});
        auto& body = o.AddComponent<engine::Rigidbody2D>();
        // Keeps the body upright, so its bottom edge stays flat on what it stands on.
        body.SetFixedRotation(true);
        body.SetMass(mass);
        o.AddComponent<engine::BoxCollider2D>(glm::vec2{0.5f, 0.6f});
        return o;
    }
    // Takes a stand-in away (far off, where it touches nothing).
    void Remove(GameObject& o) {
        o.GetComponent<engine::Rigidbody2D>()->SetPosition({-100.0f, 100.0f});
        // Without gravity it stays out there instead of falling. A test that brings the body back
        // has to set the scale to 1 again.
        o.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    }

    // Counts since the log was last cleared, by the constructor or by the test itself.
    int Shots(const char* name) { return engine::AudioMixer::log().OneShotCount(name); }

    engine::BuiltLevel level;
    // Points into the objects of `level`. Build overwrites entries of the same name but does not
    // remove others, so after a second Build only names of the newest map may be used.
    std::map<std::string, GameObject*> byName;
};

// Two shared buttons, each with its gate, and a quiet button (the second group) with its own.
std::vector<Obj> SharedButtons() {
    return Join({{Floor()},
                 GateAt("G1", 8.0f),
                 GateAt("G2", 12.0f),
                 GateAt("G3", 16.0f),
                 {{"Button",
                   "A",
                   {2.0f, 0.0f},
                   {},
                   json::array(),
                   {{"gate", "G1"}, {"pos1", "G1Rest"}, {"pos2", "G1Open"}}},
                  {"Button",
                   "B",
                   {5.0f, 0.0f},
                   {},
                   json::array(),
                   {{"gate", "G2"}, {"pos1", "G2Rest"}, {"pos2", "G2Open"}}},
                  {"QuietButton",
                   "C",
                   {20.0f, 0.0f},
                   {},
                   json::array(),
                   {{"gate", "G3"}, {"pos1", "G3Rest"}, {"pos2", "G3Open"}}}}});
}

TEST_F(SwitchTest, SharedButtonsHoldEveryGateOpenUntilAllThreeFlagsClear) {
    Build(SharedButtons());
    GameObject& box = Presser("box", {2.0f, 0.1f}, 2.0f);
    GameObject& fire = Presser("Player", {5.0f, 0.1f});
    // Each gate has 2 units to travel, from 1.5 to 3.5; the time also covers the short fall onto
    // the button.
    Seconds(2.5);
    // The flags are static and so shared by the buttons of the group. down1 follows the player, as
    // it clears when that body leaves, while the box still holds down.
    EXPECT_TRUE(game::controllerRope::down3 && game::controllerRope::down1);
    EXPECT_NEAR(Pos("G1").y, 3.5f, 1e-3f);
    EXPECT_NEAR(Pos("G2").y, 3.5f, 1e-3f);
    EXPECT_NEAR(Pos("G3").y, 1.5f, 1e-3f) << "the second group is a group of its own";
    EXPECT_EQ(Uses("pressed"), 1) << "one press of the group";

    Remove(fire);
    Seconds(1.0);
    EXPECT_FALSE(game::controllerRope::down1);
    EXPECT_TRUE(game::controllerRope::down);
    EXPECT_NEAR(Pos("G1").y, 3.5f, 1e-3f) << "the box on A keeps B's gate open too";
    EXPECT_NEAR(Pos("G2").y, 3.5f, 1e-3f);

    Remove(box);
    Seconds(0.5);
    EXPECT_FALSE(game::controllerRope::down);
    // Half a second after the last release the gate has come down from 3.5 to about 3.0; the
    // tolerance covers the few frames until the release is noticed.
    EXPECT_NEAR(Pos("G2").y, 3.0f, 0.05f) << "going back at 1 unit a second";
    // With the 0.5 s before, this makes 2.5 s, more than the 2 s the way back takes.
    Seconds(2.0);
    EXPECT_NEAR(Pos("G1").y, 1.5f, 1e-3f);
    EXPECT_NEAR(Pos("G2").y, 1.5f, 1e-3f);
}

TEST_F(SwitchTest, APressSoundsOnlyWhenTheGateIsAwayFromItsOpenMarker) {
    struct Case {
        const char* what;
        float gateStart;  // the gate's height above its open marker
        const char* type;
        int sounds;
    };
    for (const Case c : {Case{"far", 2.0f, "Button", 1}, Case{"within 0.1", 0.05f, "Button", 0},
                         Case{"the silent group", 2.0f, "QuietButton", 0}}) {
        SCOPED_TRACE(c.what);
        std::vector<Obj> map = Join({{Floor()}, GateAt("G", 8.0f)});
        // Index 3 is GOpen: the floor is 0, then come the gate and its Rest marker. The cases put
        // the marker at 3.5 or at 1.55, and the second leaves a distance of 0.05, under the 0.1
        // limit.
        map[3].at.y = 1.5f + c.gateStart;  // the open marker, that far above the gate
        map.push_back({c.type,
                       "A",
                       {2.0f, 0.0f},
                       {},
                       json::array(),
                       {{"gate", "G"}, {"pos1", "GRest"}, {"pos2", "GOpen"}}});
        // The shared flags are static and would carry a press over from the case before, so they
        // are reset before the new map is built. The sound log needs the same, as the constructor
        // empties it only once per test.
        game::controllerRope::ClearShared();
        engine::AudioMixer::log().Clear();
        Build(map);
        GameObject& ice = Presser("PlayerIce", {2.0f, 0.1f});
        Seconds(1.0);
        EXPECT_EQ(Shots("pushbutton"), c.sounds);
        world.Destroy(ice);
        for (const auto& o : level.objects)
            if (o) world.Destroy(*o);
        // Lets frames pass without the old map before the next one goes into the same world.
        Frames(2);
    }
}

TEST_F(SwitchTest, StepingOffAndOnAgainSoundsAgain) {
    Build(SharedButtons());
    GameObject& fire = Presser("Player", {2.0f, 0.1f});
    Seconds(0.5);
    EXPECT_EQ(Shots("pushbutton"), 1);
    Seconds(0.5);
    EXPECT_EQ(Shots("pushbutton"), 1) << "standing on it is one press";
    Remove(fire);
    Seconds(0.3);
    // Undoes what Remove did. The height 0.4 is the centre at which Presser first placed the body,
    // so it falls onto the button in the same way.
    fire.GetComponent<engine::Rigidbody2D>()->SetGravityScale(1.0f);
    fire.GetComponent<engine::Rigidbody2D>()->SetPosition({2.0f, 0.4f});
    Seconds(0.5);
    EXPECT_EQ(Shots("pushbutton"), 2);
    EXPECT_EQ(Uses("pressed"), 2);
}

// A timer button over the gate T (1 s hold) with a second gate U.
std::vector<Obj> TimerMap(float hold) {
    // A hold of 0 gives a button without a time bar, whose two gates both return on release; a
    // positive hold turns on the timer mode.
    return Join({{Floor()},
                 GateAt("T", 8.0f),
                 GateAt("U", 12.0f),
                 {{"TimerButton",
                   "Timer",
                   {2.0f, 0.0f},
                   {},
                   json::array({Prop("holdSeconds", "float", hold)}),
                   {{"gate", "T"},
                    {"pos1", "TRest"},
                    {"pos2", "TOpen"},
                    {"gate2", "U"},
                    {"gate2Pos1", "URest"},
                    {"gate2Pos2", "UOpen"}}}}});
}

TEST_F(SwitchTest, TheTimerBarRunsDownThenOnlyTheFirstGateReturns) {
    Build(TimerMap(1.0f));
    auto& button = *At("Timer").GetComponent<game::controllerRope2>();
    // Asserted because the lines below go through it; with a hold of 0 there is no such object.
    ASSERT_TRUE(button.deNut);
    EXPECT_FALSE(button.deNut->activeSelf()) << "no bar before a press";
    GameObject& fire = Presser("Player", {2.0f, 0.1f});
    Seconds(2.5);
    EXPECT_NEAR(Pos("T").y, 3.5f, 1e-3f);
    // While the button is held the bar stays full, however long that lasts. The fill shows the
    // value as its x scale, so both read 1.
    EXPECT_FLOAT_EQ(button.timeSlider.value, 1.0f);
    EXPECT_TRUE(button.deNut->activeSelf());
    EXPECT_FLOAT_EQ(button.timeSlider.fill->transform().localScale().x, 1.0f);

    Remove(fire);
    // Half of the 1 s hold is used up, so t and the width of the fill are both near 0.5.
    Seconds(0.5);
    EXPECT_NEAR(button.t, 0.5f, 0.05f) << "the bar runs down in real time";
    EXPECT_NEAR(button.timeSlider.fill->transform().localScale().x, 0.5f, 0.05f);
    EXPECT_NEAR(Pos("T").y, 3.5f, 1e-3f) << "the gate holds while there is time left";
    // The first half of this second empties the bar. In the other half the gate comes down from
    // 3.5 to about 3.0.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(button.t, 0.0f);
    EXPECT_NEAR(Pos("T").y, 3.0f, 0.06f) << "then returns at 1 unit a second";
    EXPECT_NEAR(Pos("U").y, 3.5f, 1e-3f) << "the second gate stays in timer mode";
    EXPECT_FALSE(button.deNut->activeSelf());
}

// A snowball breaks on the button the moment it touches it, before a frame of standing on it:
// that touch still presses the button, so the snowman behind it keeps the bar full.
TEST_F(SwitchTest, ASnowballThatBreaksOnATimerButtonStillPressesIt) {
    // The hold of 6 s is longer than the 5 s waited below, so the bar's level can tell a refill
    // from a bar that only ran down.
    std::vector<Obj> map = TimerMap(6.0f);
    // Sunk half a unit into the floor, so that its snowballs fly low enough for the button.
    map.push_back(
        {"SnowThrower", "Snowman", {-3.0f, -0.5f}, {}, json::array({Prop("speed", "float", 8.0)})});
    Build(map);
    auto& button = *At("Timer").GetComponent<game::controllerRope2>();
    Seconds(10.0);
    EXPECT_GT(Uses("pressed"), 0) << "a snowball reached the button";
    EXPECT_GT(button.t, 0.0f) << "and set its bar running";
    const float t = button.t;
    Seconds(5.0);
    // Unfed, the bar would lose 5 in these 5 s. From 5.5 it would be at 0.5, below the 0.6 asked
    // for here.
    EXPECT_GT(button.t, t - 5.0f + 0.1f) << "the next snowball fills it again";
}

TEST_F(SwitchTest, PressedAgainBeforeTheTimeRunsOutTheGateNeverMovesBack) {
    Build(TimerMap(1.0f));
    auto& button = *At("Timer").GetComponent<game::controllerRope2>();
    GameObject& fire = Presser("Player", {2.0f, 0.1f});
    Seconds(2.5);
    // Remove works on this same body, so the pointer stays good through all rounds.
    auto* body = fire.GetComponent<engine::Rigidbody2D>();
    for (int round = 0; round < 3; round++) {
        Remove(fire);
        // Leaves about 0.4 of the 1 s hold: clearly run down, but not yet empty, so the gate has
        // had no reason to move.
        Seconds(0.6);
        EXPECT_LT(button.t, 0.5f);
        body->SetGravityScale(1.0f);
        body->SetPosition({2.0f, 0.4f});
        // Time for the body to fall back onto the button and fill the bar.
        Seconds(0.3);
        EXPECT_NEAR(button.t, 1.0f, 0.02f) << "the bar refills";
        EXPECT_NEAR(Pos("T").y, 3.5f, 1e-3f) << "round " << round;
    }
}

TEST_F(SwitchTest, WithoutAHoldBothGatesReturnOnRelease) {
    Build(TimerMap(0.0f));
    EXPECT_FALSE(At("Timer").GetComponent<game::controllerRope2>()->deNut);
    GameObject& box = Presser("box", {2.0f, 0.1f});
    Seconds(2.5);
    EXPECT_NEAR(Pos("U").y, 3.5f, 1e-3f);
    Remove(box);
    // Enough for the 2 units back at 1 unit a second. Unlike in timer mode, the second gate comes
    // down too.
    Seconds(2.5);
    EXPECT_NEAR(Pos("T").y, 1.5f, 1e-3f);
    EXPECT_NEAR(Pos("U").y, 1.5f, 1e-3f);
}

TEST_F(SwitchTest, TheTurningButtonTurnsItsTargetOnlyWhilePressed) {
    Build({Floor(),
           {"", "Mirror", {8.0f, 3.0f}},
           {"TurnButton", "Turn", {2.0f, 0.0f}, {}, json::array(), {{"target", "Mirror"}}}});
    GameObject& ice = Presser("PlayerIce", {2.0f, 0.1f});
    Seconds(0.5);  // lands, then turns
    // Taken once the button is down, so the fall is not part of the measured turn: 50 degrees in
    // the second that follows.
    const float before = At("Mirror").transform().rotation();
    Seconds(1.0);
    EXPECT_NEAR(At("Mirror").transform().rotation() - before, 50.0f, 1.0f);
    EXPECT_EQ(Shots("pushbutton"), 1);
    Remove(ice);
    // The release needs a few frames to be noticed; the angle is read after them and must then
    // stay exactly the same.
    Seconds(0.2);
    const float left = At("Mirror").transform().rotation();
    Seconds(1.0);
    EXPECT_FLOAT_EQ(At("Mirror").transform().rotation(), left);
    EXPECT_EQ(Uses("pressed"), 1);
}

// A lever at x 3 over the gate L; or, without a gate, turning the mirror M.
std::vector<Obj> LeverMap(bool withGate) {
    // The gate and the mirror are in the map either way. Only the lever's references differ, and
    // they decide which of the two it works on.
    std::vector<Obj> map = Join({{Floor()}, GateAt("L", 8.0f), {{"", "M", {12.0f, 3.0f}}}});
    Obj lever{"Lever", "Lever", {3.0f, 0.0f}};
    if (withGate)
        lever.refs = {{"gate", "L"}, {"pos1", "LRest"}, {"pos2", "LOpen"}};
    else
        lever.refs = {{"mirror", "M"}};
    map.push_back(lever);
    return map;
}

// The component may sit on a child of the object that carries the map name, so the children are
// searched as well. The result is not checked, so `o` has to be a lever.
game::gatCan& LeverOf(GameObject& o) {
    return *o.GetComponentInChildren<game::gatCan>();
}

TEST_F(SwitchTest, TheLeverStaysOnItsHingeWithinItsTilt) {
    Build(LeverMap(true));
    game::gatCan& lever = LeverOf(At("Lever"));
    // The place of the hinge, read before the stick swings, to compare with after the hard push.
    const glm::vec2 pin = lever.transform().position();
    Seconds(1.0);
    EXPECT_FALSE(lever.TiltedLeft()) << "it rests leaning right";
    EXPECT_NEAR(lever.transform().rotation(), -lever.maxTilt, 0.5f);
    // Positive angles turn counterclockwise, so this spin carries the stick from -maxTilt on the
    // right to +maxTilt on the left.
    lever.rigidbody2D->SetAngularVelocity(2000.0f);
    Seconds(1.0);
    EXPECT_TRUE(lever.TiltedLeft()) << "a hard push tips it over";
    EXPECT_NEAR(lever.transform().rotation(), lever.maxTilt, 0.5f);
    EXPECT_LT(glm::distance(lever.transform().position(), pin), 0.01f) << "the pin holds";
    // The key is the kind of use followed by the object's name. The count of 1 shows that settling
    // to the right at the start is not noted as a turn.
    EXPECT_EQ(game::ElementUse::ByElement().at("turned Lever"), 1);
}

TEST_F(SwitchTest, ASlowLeverMovesTheGateSilentlyAndAFastOneSoundsOnce) {
    Build(LeverMap(true));
    game::gatCan& lever = LeverOf(At("Lever"));
    Frames(5);
    // Slow: turned over by hand at no speed, after a character's touch.
    lever.canSound = true;
    // Sets the angle directly, so the lever changes sides without the speed that the sound needs.
    lever.rigidbody2D->SetRotation(lever.maxTilt);
    Seconds(2.5);
    EXPECT_NEAR(Pos("L").y, 3.5f, 1e-3f);
    EXPECT_EQ(Shots("GatCan"), 0);

    // Fast, after a touch: one sound, however many frames it is fast.
    lever.canSound = true;
    // The lever now leans left, so a negative spin throws it back to the right.
    lever.rigidbody2D->SetAngularVelocity(-2000.0f);
    Seconds(0.5);
    EXPECT_FALSE(lever.TiltedLeft());
    EXPECT_EQ(Shots("GatCan"), 1);
    // The sound uses up the permission, which is why the following fast frames stay silent.
    EXPECT_FALSE(lever.canSound);
}

TEST_F(SwitchTest, ATouchArmsTheLeverSoundAtMostEveryHalfSecond) {
    Build(LeverMap(true));
    game::gatCan& lever = LeverOf(At("Lever"));
    GameObject& fire = Presser("Player", {3.45f, 1.5f});  // drops onto the leaning stick
    // The body needs part of these 30 frames to fall, so the half second since its touch is not
    // over yet and canSet is still false.
    Frames(30);
    EXPECT_TRUE(lever.canSound);
    EXPECT_FALSE(lever.canSet);
    // Cleared by hand, so that a second arming would be visible.
    lever.canSound = false;
    Remove(fire);
    Frames(3);
    fire.GetComponent<engine::Rigidbody2D>()->SetGravityScale(1.0f);
    // The centre height at which Presser started it: 1.5 plus half its height.
    fire.GetComponent<engine::Rigidbody2D>()->SetPosition({3.45f, 1.8f});
    Frames(5);
    EXPECT_FALSE(lever.canSound) << "a second touch within 0.5 s arms nothing";
    // Once the pause has run out, canSet is back and a later touch can arm the sound again.
    Seconds(0.5);
    EXPECT_TRUE(lever.canSet);
}

TEST_F(SwitchTest, WithoutAGateTheLeverEasesTheMirrorRound) {
    Build(LeverMap(false));
    game::gatCan& lever = LeverOf(At("Lever"));
    Seconds(1.0);
    const float early = At("M").transform().rotation();
    // Leaning right sends the mirror towards 90 degrees. After 1 s it is well on its way but not
    // there, which rules out a jump.
    EXPECT_GT(early, 40.0f);
    EXPECT_LT(early, 90.0f) << "it eases in";
    Seconds(6.0);
    EXPECT_NEAR(At("M").transform().rotation(), 90.0f, 0.5f);
    // Leaning left sends it back to 0. The long wait is needed because the last degrees of an
    // eased turn go slowly.
    lever.rigidbody2D->SetRotation(lever.maxTilt);
    Seconds(7.0);
    EXPECT_NEAR(At("M").transform().rotation(), 0.0f, 0.5f);
}

// Two platforms hung from one pulley, with a ceiling over the right one at `ceiling`.
std::vector<Obj> ElevatorMap(float ceiling = 10.0f) {
    // The pulley is centred at x 7 and 6 wide, so its ends at x 4 and 10 lie right over the
    // platforms' centres. Each platform names the other, as they move as a pair. The ceiling's
    // centre is half its height above `ceiling`, which makes that value its underside.
    return {Floor(),
            {"Pulley", "Pulley", {7.0f, 8.0f}, {6.0f, 0.4f}},
            {"Elevator",
             "Left",
             {4.0f, 3.0f},
             {2.0f, 0.3f},
             json::array(),
             {{"pulley", "Pulley"}, {"other", "Right"}}},
            {"Elevator",
             "Right",
             {10.0f, 3.0f},
             {2.0f, 0.3f},
             json::array(),
             {{"pulley", "Pulley"}, {"other", "Left"}}},
            {"Ground", "Ceiling", {10.0f, ceiling + 0.5f}, {3.0f, 1.0f}}};
}

// Platform positions are read through this component, as it may sit on a child of the named
// object. The result is not checked, so `o` has to be an elevator.
game::RopeElevator& Lift(GameObject& o) {
    return *o.GetComponentInChildren<game::RopeElevator>();
}

TEST_F(SwitchTest, TheHeavierSideSinksAndEqualWeightsHold) {
    struct Case {
        const char* what;
        float left, right;  // masses of a box on the left, a character on the right (0: none)
        float leftMove;     // where the left platform went after 0.5 s: -1 down, 0, 1 up
    };
    for (const Case c :
         {Case{"empty", 0.0f, 0.0f, 0.0f}, Case{"balanced", 2.0f, 2.0f, 0.0f},
          Case{"box heavier", 3.0f, 2.0f, -1.0f}, Case{"character heavier", 1.0f, 2.0f, 1.0f}}) {
        SCOPED_TRACE(c.what);
        Build(ElevatorMap());
        std::vector<GameObject*> riders;
        // A platform's top is at 3 + 0.15 = 3.15, so a rider starts just 0.01 above it and lands
        // almost at once.
        if (c.left > 0.0f) riders.push_back(&Presser("box", {4.0f, 3.16f}, c.left));
        if (c.right > 0.0f) riders.push_back(&Presser("Player", {10.0f, 3.16f}, c.right));
        // Lets the riders land and the lift react first; the start heights are read after that.
        Frames(5);
        const float leftY = Lift(At("Left")).transform().position().y;
        const float rightY = Lift(At("Right")).transform().position().y;
        Seconds(0.5);
        const float moved = Lift(At("Left")).transform().position().y - leftY;
        const float other = Lift(At("Right")).transform().position().y - rightY;
        if (c.leftMove == 0.0f) {
            // Compared as equal, since a balanced lift must not creep at all.
            EXPECT_FLOAT_EQ(moved, 0.0f);
        } else {
            // Half a second is 30 frames, and 30 steps of 0.03 make 0.9. The tolerance of 0.1
            // allows about three steps more or fewer.
            EXPECT_NEAR(moved, c.leftMove * 0.03f * 30.0f, 0.1f) << "a step a frame";
            EXPECT_FLOAT_EQ(other, -moved);
            for (GameObject* r : riders)  // each rides as a child of its platform
                EXPECT_TRUE(r->transform().parent() == &Lift(At("Left")).transform() ||
                            r->transform().parent() == &Lift(At("Right")).transform());
            EXPECT_EQ(Uses("ridden"), static_cast<int>(riders.size()))
                << "a ride per carrying side";
        }
        // The riders may be children of the platforms by now, so they go first, while their
        // parents still exist.
        for (GameObject* r : riders)
            world.Destroy(*r);
        for (const auto& o : level.objects)
            if (o) world.Destroy(*o);
        // The rides are counted per case, so the count has to start at 0 again.
        game::ElementUse::Clear();
        Frames(2);
    }
}

TEST_F(SwitchTest, AWallAboveTheRisingPlatformStopsBoth) {
    // The gap of 0.75 is 25 steps of 0.03. The left platform, sinking by the same amount, is then
    // still high above the floor, so it is the ceiling that ends the ride.
    Build(ElevatorMap(3.9f));  // the ceiling's bottom 0.75 over the right platform's top
    Presser("box", {4.0f, 3.16f}, 2.0f);
    Frames(5);
    Seconds(2.0);
    game::RopeElevator& right = Lift(At("Right"));
    const float top = right.transform().position().y + 0.15f;
    // The platform may stop short of the wall by its probe margin and up to one step, so these
    // make up the tolerance.
    EXPECT_NEAR(top, 3.9f, right.skinWidth + right.speed + 0.01f) << "stopped under the wall";
    EXPECT_FALSE(right.CanMoveUp());
    // Nothing is in the way of the left platform; it stands still because its partner cannot rise.
    const float leftY = Lift(At("Left")).transform().position().y;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Lift(At("Left")).transform().position().y, leftY);
}

// Paused, the lift stands still (the physics world its probes read stands still too): a lift
// stepping on would go through the floor under it. Resumed, it sinks on and stops on the floor.
TEST_F(SwitchTest, APausedLiftStandsStillAndStopsOnTheFloorOnceResumed) {
    Build(ElevatorMap());
    Presser("box", {4.0f, 3.16f}, 2.0f);
    Frames(5);
    game::RopeElevator& left = Lift(At("Left"));
    const float y = left.transform().position().y;
    engine::Time::SetTimeScale(0.0f);
    // The lift steps by frames: 200 steps of 0.03 would be 6 units, while the floor is less than 3
    // below.
    Frames(200);
    EXPECT_FLOAT_EQ(left.transform().position().y, y);
    // The time scale is set through a static call, so it has to go back to 1, for the rest of this
    // test and for those after it.
    engine::Time::SetTimeScale(1.0f);
    // The way down of 2.85 units is 95 steps of 0.03, about 1.6 s, so the lift has long arrived.
    Seconds(4.0);
    const float bottom = left.transform().position().y - 0.15f;
    EXPECT_NEAR(bottom, 0.0f, left.skinWidth * 2.0f + left.speed) << "on the floor, not in it";
}

TEST_F(SwitchTest, TheRopeLinksRunAndShowOnlyWhereTheRopeIs) {
    Build(ElevatorMap());
    game::RopeElevator& left = Lift(At("Left"));
    const float wheelY = left.fixedWheel->transform().position().y;
    // A link is shown exactly while it is below the wheel's centre; higher up there is no rope.
    for (const auto& link : left.chains)
        EXPECT_EQ(link->activeSelf(), link->transform().position().y < wheelY);
    auto& wheel = *left.fixedWheelController;
    ASSERT_TRUE(wheel.isLeft) << "the left platform hangs from the left wheel";
    // A link from the middle of the row is followed because one at the end may come round to the
    // other side, as the first one does below.
    GameObject& mid = *wheel.chains[wheel.chains.size() / 2];
    const float x1 = mid.transform().position().x;
    Presser("box", {4.0f, 3.16f}, 2.0f);
    Frames(5);
    Frames(10);
    const float ran = mid.transform().position().x - x1;
    EXPECT_LT(ran, -0.1f) << "sinking runs them left";
    EXPECT_GT(ran, -0.5f);
    EXPECT_GT(wheel.chains[0]->transform().position().x, x1) << "the first came round at the right";
    // Checked again after the run, since links that passed the wheel's height must have changed
    // over.
    for (const auto& link : left.chains)
        EXPECT_EQ(link->activeSelf(), link->transform().position().y < wheelY);
}

// A chain of two segments hanging from y 6: Short shortening (the head at its end), Long
// lengthening.
std::vector<Obj> ChainMap(float shortLength, float longLength) {
    // Only Long sets "shortens"; Short relies on the default, which is to shorten. Both hang from
    // y 6, so a segment's lower end is at 6 minus its height.
    return {Floor(),
            {"Chain",
             "Short",
             {4.0f, 6.0f},
             {},
             json::array({Prop("length", "float", shortLength), Prop("head", "bool", true)})},
            {"Chain",
             "Long",
             {8.0f, 6.0f},
             {},
             json::array({Prop("length", "float", longLength), Prop("shortens", "bool", false)})}};
}

float Height(GameObject& o) {
    return o.GetComponent<game::xich>()->height();
}

TEST_F(SwitchTest, ASegmentAtItsLimitStopsTheWholeChain) {
    struct Case {
        const char* what;
        float shortLength, longLength;
        float stopShort, stopLong;
    };
    // Both segments change by the same amount, so the one that reaches its limit first decides.
    // Short going from 0.5 to 0.35 takes 0.15, which brings Long from 1.0 to 1.15. In the second
    // case Long has only 0.1 left up to 5.0, so Short stops at 2.9.
    for (const Case c : {Case{"the shortening one ends", 0.5f, 1.0f, 0.35f, 1.15f},
                         Case{"the lengthening one ends", 3.0f, 4.9f, 2.9f, 5.0f}}) {
        SCOPED_TRACE(c.what);
        Build(ChainMap(c.shortLength, c.longLength));
        EXPECT_FALSE(game::xich::len) << "a chain starts still";
        // The flag is static and drives every segment, so setting it once by hand starts the whole
        // chain.
        game::xich::len = true;
        Frames(40);
        EXPECT_FALSE(game::xich::len);
        EXPECT_NEAR(Height(At("Short")), c.stopShort, 0.006f);
        EXPECT_NEAR(Height(At("Long")), c.stopLong, 0.006f);
        // Old segments must be gone before the next case, as the shared flag would move them too.
        for (const auto& o : level.objects)
            if (o) world.Destroy(*o);
        Frames(2);
    }
}

TEST_F(SwitchTest, TheChainHeadStopsOnAPosObjectAndWindsWhenItLeaves) {
    Build(ChainMap(3.0f, 1.0f));
    // The stop the head rests on, just under the head (S ends at y 3).
    GameObject& stop = world.CreateObject("Stop");
    stop.SetTag("pos");
    stop.transform().SetPosition({4.0f, 2.5f});
    stop.AddComponent<engine::BoxCollider2D>(glm::vec2{1.0f, 0.6f});
    Frames(5);
    EXPECT_FALSE(game::xich::len);
    const float still = Height(At("Short"));

    stop.transform().SetPosition({4.0f, -20.0f});  // taken away: the chain winds
    Frames(5);
    EXPECT_TRUE(game::xich::len);
    Frames(20);
    EXPECT_LT(Height(At("Short")), still - 0.15f);
    EXPECT_GT(Height(At("Long")), 1.15f) << "the other side pays out";

    // Brought back under the rising head: the chain stops on it.
    const float headY = 6.0f - Height(At("Short"));
    // The stop is 0.6 high, so it now spans 0.2 to 0.8 above the rope's end, in the path of the
    // head as it winds up.
    stop.transform().SetPosition({4.0f, headY + 0.5f});
    Frames(5);
    EXPECT_FALSE(game::xich::len);
    const float stopped = Height(At("Short"));
    Frames(10);
    EXPECT_FLOAT_EQ(Height(At("Short")), stopped);
}

// The beam off a mirror meets the chain's collider, which hangs on a child of the segment: the
// chain still counts as the chain, and opens the beam's chain gate.
TEST_F(SwitchTest, AnAimedBeamOffAMirrorOpensItsChainGateOnAHangingChain) {
    // The mirror, the chain and both aims lie on the line y 5. The chain hangs from 7 down to 4 at
    // x 12, so it crosses the stretch between the mirror at x 8 and the second aim at x 16.
    Build(Join({{Floor()},
                GateAt("G", 20.0f),
                {{"Mirror", "M", {8.0f, 5.0f}, {0.2f, 1.6f}},
                 {"", "Aim", {8.0f, 5.0f}},
                 {"", "Aim2", {16.0f, 5.0f}},
                 {"Chain", "C", {12.0f, 7.0f}, {}, json::array({Prop("length", "float", 3.0)})},
                 {"AimedBeam",
                  "Beam",
                  {2.0f, 5.0f},
                  {},
                  json::array(),
                  {{"pos1", "Aim"},
                   {"pos3", "Aim2"},
                   {"Rope3", "G"},
                   {"posR5", "GRest"},
                   {"posR6", "GOpen"}}}}}));
    Seconds(2.5);
    EXPECT_NEAR(Pos("G").y, 3.5f, 1e-3f);
}

// Bad field values: each map is refused with a message naming the object and the field.
TEST_F(SwitchTest, BadFieldsAreRefusedWithAClearMessage) {
    struct Case {
        const char* what;
        Obj object;
        const char* mentions;
    };
    // A valid map with a gate, its two markers and the plain object M. Each case adds one object
    // to it, so the first error can only come from that object.
    const std::vector<Obj> base = Join({{Floor()}, GateAt("G", 8.0f), {{"", "M", {1.0f, 1.0f}}}});
    // Each object is wrong in one way and complete otherwise. The elevator, for example, names
    // itself as "other", so that this reference resolves and only the pulley is missing. The point
    // gate has no field at fault, so just its name is looked for.
    const std::vector<Case> cases = {
        {"a button's gate is a marker",
         {"Button",
          "X",
          {2.0f, 0.0f},
          {},
          json::array(),
          {{"gate", "M"}, {"pos1", "GRest"}, {"pos2", "GOpen"}}},
         "gate"},
        {"a button without its open marker",
         {"Button", "X", {2.0f, 0.0f}, {}, json::array(), {{"gate", "G"}, {"pos1", "GRest"}}},
         "pos2"},
        {"a sound that is not a bool",
         {"Button",
          "X",
          {2.0f, 0.0f},
          {},
          json::array({Prop("sound", "string", "loud")}),
          {{"gate", "G"}, {"pos1", "GRest"}, {"pos2", "GOpen"}}},
         "sound"},
        {"a negative hold",
         {"TimerButton",
          "X",
          {2.0f, 0.0f},
          {},
          json::array({Prop("holdSeconds", "float", -1.0)}),
          {{"gate", "G"}, {"pos1", "GRest"}, {"pos2", "GOpen"}}},
         "holdSeconds"},
        {"a second gate without markers",
         {"TimerButton",
          "X",
          {2.0f, 0.0f},
          {},
          json::array(),
          {{"gate", "G"}, {"pos1", "GRest"}, {"pos2", "GOpen"}, {"gate2", "G"}}},
         "gate2"},
        {"a lever's gate without markers",
         {"Lever", "X", {2.0f, 0.0f}, {}, json::array(), {{"gate", "G"}}},
         "pos1"},
        {"a chain too long",
         {"Chain", "X", {2.0f, 6.0f}, {}, json::array({Prop("length", "float", 7.0)})},
         "length"},
        {"an elevator without its pulley",
         {"Elevator", "X", {2.0f, 3.0f}, {2.0f, 0.3f}, json::array(), {{"other", "X"}}},
         "pulley"},
        {"a gate as a point", {"Gate", "X", {2.0f, 3.0f}}, "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Obj> map = base;
        map.push_back(c.object);
        const std::vector<std::string> errors = Errors(map);
        // Asserted, because the checks below read the first entry.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("'X'"), std::string::npos) << errors[0];
    }
}

TEST_F(SwitchTest, ALevelWithEverySwitchLoadsThroughTheLevelLoader) {
    testing_support::TempDir dir;
    std::ifstream in(level_test::LevelFixture("plain_run.tmj"));
    json map = json::parse(in);
    // plain_run's floor top is at y -12 and its characters stand at x 3 and 5: ours go onto
    // the floor, 8 units to the right.
    std::vector<Obj> ours =
        Join({GateAt("G", 8.0f),
              GateAt("H", 12.0f),
              TimerMap(2.0f),
              LeverMap(true),
              ChainMap(2.0f, 2.0f),
              ElevatorMap(),
              {{"", "Mirror", {20.0f, 3.0f}},
               {"TurnButton", "Turn", {22.0f, 0.0f}, {}, json::array(), {{"target", "Mirror"}}},
               {"Button",
                "A",
                {24.0f, 0.0f},
                {},
                json::array(),
                {{"gate", "G"}, {"pos1", "GRest"}, {"pos2", "GOpen"}}},
               {"QuietButton",
                "B",
                {26.0f, 0.0f},
                {},
                json::array(),
                {{"gate", "H"}, {"pos1", "HRest"}, {"pos2", "HOpen"}}}}});
    // The borrowed maps bring their own floors, which are dropped in favour of the fixture's
    // ground.
    std::erase_if(ours, [](const Obj& o) { return o.name == "Floor"; });
    json objects = MapJson(ours)["layers"][0]["objects"];
    // The fixture's own ids are below this number. Ours start at 1 and are shifted by it, so they
    // begin at first + 1 and cannot clash.
    const int first = map["nextobjectid"].get<int>();
    for (json& o : objects) {
        o["id"] = o["id"].get<int>() + first;
        o["x"] = o["x"].get<float>() + 8.0f * kPpu;
        // Tiled's y grows downwards, so adding 12 units lowers our floor line from y 0 to y -12.
        o["y"] = o["y"].get<float>() + 12.0f * kPpu;
        // References hold ids and need the same shift, or they would point to the fixture's
        // objects.
        for (json& p : o["properties"])
            if (p["type"] == "object") p["value"] = p["value"].get<int>() + first;
        map["layers"][0]["objects"].push_back(o);
    }
    // One past the highest id in use, which is first plus the number of our objects.
    map["nextobjectid"] = first + static_cast<int>(objects.size()) + 1;
    const auto file = dir.path() / "switches.tmj";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // loader opens it.
    std::ofstream(file) << map.dump(1);
    const game::LevelLoadResult result = game::LoadLevel(world, file);
    ASSERT_TRUE(result.ok()) << result.errors[0];
    Seconds(1.0);
    EXPECT_FALSE(game::xich::len);

    // The real characters: the ice girl on button A opens its gate, pressing once; the fire boy
    // (the one the controls move here) walks into the lever from the right and throws it over.
    auto find = [&](const char* name) {
        for (const auto& o : result.level.objects)
            if (o && o->name() == name) return o.get();
        return static_cast<GameObject*>(nullptr);
    };
    const float floorY = -12.0f;
    GameObject* gateG = find("G");
    ASSERT_TRUE(gateG);
    // Read before anyone stands on the button, so that the opening can be measured from it.
    const float shut = gateG->transform().position().y;
    game::CharacterController& fire = *game::CharacterController::Of(*result.fire);
    game::CharacterController& ice = *game::CharacterController::Of(*result.ice);
    // Button A was set at x 24 and shifted by 8.
    level_test::LevelScene::Place(ice, {32.0f, floorY + 0.1f});
    // The lever is at 3 + 8 = 11, so the fire boy starts 1.6 to the right of it and has to walk
    // left.
    level_test::LevelScene::Place(fire, {12.6f, floorY + 0.1f});
    Seconds(0.5);
    Hold("Horizontal", -1.0f, 60);
    // Gives the gate time to finish its 2 units and the lever time to come to rest on its new
    // side.
    Seconds(2.5);
    EXPECT_NEAR(gateG->transform().position().y, shut + 2.0f, 1e-3f);
    EXPECT_EQ(game::ElementUse::ByElement().at("pressed A"), 1) << "one press however long";
    EXPECT_TRUE(LeverOf(*find("Lever")).TiltedLeft()) << "the fire boy pushed it over";
    EXPECT_EQ(game::ElementUse::ByElement().at("turned Lever"), 1);
}

}  // namespace
