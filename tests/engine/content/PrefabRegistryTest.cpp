/*
 * Takes maps from JSON to live objects in a World and checks what comes out. A registry holds a
 * schema and a builder for each type; a map is parsed, then checked against the schemas, and only
 * then are objects built, with problems going into a MapReport. The tests follow that path: good
 * levels with their fields and references, then maps that must be refused with nothing left in the
 * world, then the schemas' own rules and limits. Validate and Build must agree, and the Markdown
 * table is made from the same definitions.
 */
#include "engine/content/PrefabRegistry.h"

#include <fmt/format.h>

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/content/MapReport.h"
#include "engine/content/PrefabContext.h"
#include "engine/scene/World.h"
#include "support/MapFixtures.h"

namespace engine {
namespace {

using testing_support::MapFixture;
using testing_support::MapProbe;

constexpr float kEps = 1e-4f;

// GoogleTest makes a new fixture for each test, so a test can register more prefabs or fill the
// world without touching the others.
class PrefabRegistryTest : public ::testing::Test {
protected:
    World world;
    PrefabRegistry registry = testing_support::MakeTestPrefabs();
};

TEST_F(PrefabRegistryTest, BuildsTheLevelWithFieldsDefaultsAndResolvedReferences) {
    MapReport report;
    auto level = registry.LoadFile(world, MapFixture("good.tmj"), report, nullptr, "good.tmj");
    ASSERT_TRUE(level) << (report.errors().empty() ? "" : report.errors().front());
    ASSERT_EQ(level->objects.size(), 3u);

    GameObject* door = level->Find(1);
    GameObject* lever = level->Find(2);
    GameObject* marker = level->Find(3);
    ASSERT_TRUE(door && lever && marker);
    EXPECT_EQ(door->name(), "door");
    EXPECT_EQ(marker->name(), "pos1");
    EXPECT_TRUE(marker->components().empty());  // an object without a type is a plain marker
    // An object sits at the centre of its rectangle: the top left corner is (2, -1) and the size 2
    // x 3 units, so x is 2 + 1 = 3 and y, which points up, is -1 - 1.5 = -2.5.
    EXPECT_NEAR(door->transform().position().x, 3.0f, kEps);
    EXPECT_NEAR(door->transform().position().y, -2.5f, kEps);
    EXPECT_NEAR(marker->transform().position().y, -9.0f, kEps);

    auto* probe = door->GetComponent<MapProbe>();
    ASSERT_TRUE(probe);
    EXPECT_FLOAT_EQ(probe->speed, 1.5f);
    EXPECT_FLOAT_EQ(probe->delay, 0.25f);  // not set in the map: the field's default
    EXPECT_EQ(probe->count, 3);
    EXPECT_TRUE(probe->locked);
    EXPECT_EQ(probe->label, "exit");
    EXPECT_EQ(probe->sound, "sounds/door.wav");
    EXPECT_EQ(probe->tint, Color::Bytes(255, 0, 0, 128));
    // Door and lever refer to each other, so no building order could satisfy both: the references
    // can be filled in only when both objects exist.
    EXPECT_EQ(probe->target.get(), lever);
    // The map writes the members of a class property without types: the marker is the number 3 and
    // the tint the text "#ff00ff00". The field types declared by the prefab turn them into a
    // reference and a colour.
    EXPECT_FLOAT_EQ(probe->motionDistance, 2.5f);
    EXPECT_EQ(probe->motionMarker.get(), marker);
    EXPECT_EQ(probe->motionTint, Color::Bytes(0, 255, 0, 255));
    EXPECT_EQ(lever->GetComponent<MapProbe>()->target.get(), door);

    // Awake ran once, after the whole level existed: the door's target (built after it) already
    // had its component.
    EXPECT_EQ(probe->awakeCalls, 1);
    EXPECT_TRUE(probe->targetHadProbeInAwake);
}

TEST_F(PrefabRegistryTest, HiddenObjectsAreBuiltInactiveAndOutlinesFollowTheObject) {
    MapReport report;
    auto level = registry.LoadFile(world, MapFixture("nested_groups.tmj"), report);
    ASSERT_TRUE(level);
    GameObject* slope = level->Find(5);
    GameObject* late = level->Find(6);
    EXPECT_TRUE(slope->activeSelf());
    // Its layer is hidden in the map, and that gives an inactive object, not a missing one.
    EXPECT_FALSE(late->activeSelf());
    // The component is there, but Awake waits until the object is first switched on.
    EXPECT_EQ(late->GetComponent<MapProbe>()->awakeCalls, 0);
    late->SetActive(true);
    EXPECT_EQ(late->GetComponent<MapProbe>()->awakeCalls, 1);
}

TEST_F(PrefabRegistryTest, PrefabSeesOutlineRelativeToItsObject) {
    std::vector<glm::vec2> seen;
    registry.Register("Ground").Build([&](PrefabContext& p) { seen = p.LocalPoints(); });
    MapReport report;
    auto level = registry.LoadFile(world, MapFixture("rotated.tmj"), report);
    ASSERT_TRUE(level);
    // The last built object: the tilted 1 x 1 square, centred on its object.
    ASSERT_EQ(seen.size(), 4u);
    // Local points leave out the rotation: corner 0 is the top left at (-0.5, 0.5) and corner 2
    // the opposite one, although the square is tilted in the map.
    EXPECT_NEAR(seen[0].x, -0.5f, kEps);
    EXPECT_NEAR(seen[0].y, 0.5f, kEps);
    EXPECT_NEAR(seen[2].x, 0.5f, kEps);
    EXPECT_NEAR(seen[2].y, -0.5f, kEps);
    // The game object carries the rotation, so its transform gives back the map's corners.
    GameObject* plank = level->Find(1);
    EXPECT_FLOAT_EQ(plank->transform().rotation(), -90.0f);
}

// A map with one object layer around these objects (JSON text). It sets no pixelsPerUnit, so 32
// pixels make one unit: a rectangle 0 wide and 32 high is reported as 0 x 1 units.
std::string MapWith(const std::string& objects) {
    return R"({"type":"map","orientation":"orthogonal",)"
           R"("layers":[{"id":1,"name":"L","type":"objectgroup","objects":[)" +
           objects + "]}]}";
}

TEST_F(PrefabRegistryTest, RefusesBrokenMapsWithoutBuildingAnything) {
    struct Case {
        std::string file;  // a fixture, or empty for `json`
        std::string json;
        std::string message;  // the start of the one error
    };
    // Placement of a good 1 x 1 unit square, spliced into the cases so that the property is the
    // only mistake.
    const std::string rect = R"("x":0,"y":0,"width":32,"height":32)";
    // Every map holds a single mistake. A message may stop early, as "refers to object 8" does,
    // because only its start is compared; a dotted name such as motion.distance points to a member
    // inside a class property.
    const Case cases[] = {
        {"unknown_type.tmj", "",
         "unknown_type.tmj: object 7 'exit': unknown type 'Dor' (no prefab has that name; did "
         "you mean 'Door'?)"},
        {"wrong_type.tmj", "",
         "wrong_type.tmj: object 4 'door' (Door): property 'speed': expected float, found string "
         "\"fast\""},
        {"missing_required.tmj", "",
         "missing_required.tmj: object 9 'lever' (Switch): property 'door': required object "
         "property is missing"},
        {"dangling_reference.tmj", "",
         "dangling_reference.tmj: object 3 'lever' (Switch): property 'door': refers to object "
         "42, which is not an object of the level"},
        {"bad_json.tmj", "", "bad_json.tmj: not valid JSON"},
        {"", MapWith(R"({"id":1,"type":"Door","x":0,"y":0,"width":0,"height":32})"),
         "m.tmj: object 1 (Door): rectangle of size 0 x 1 units has no area"},
        {"", MapWith(R"({"id":1,"type":"Door","x":0,"y":0,"point":true})"),
         "m.tmj: object 1 (Door): is a point, but a Door must be a rectangle, ellipse or "
         "polygon"},
        {"",
         MapWith(R"({"id":1,"type":"Door","x":0,"y":0,"polygon":[{"x":0,"y":0},{"x":1,"y":1},)"
                 R"({"x":2,"y":2}]})"),
         "m.tmj: object 1 (Door): polygon has no area"},
        {"",
         MapWith(R"({"id":1,"type":"Door",)" + rect +
                 R"(,"properties":[{"name":"sped","type":"float","value":2}]})"),
         "m.tmj: object 1 (Door): property 'sped': Door has no such field (its fields: speed, "
         "delay, count, locked, label, sound, tint, target, motion); did you mean 'speed'?"},
        {"",
         MapWith(R"({"id":1,"type":"Door",)" + rect +
                 R"(,"properties":[{"name":"motion","type":"class","value":{"distance":"far"}}]})"),
         "m.tmj: object 1 (Door): property 'motion.distance': expected float, found member "
         "\"far\""},
        {"",
         MapWith(R"({"id":1,"type":"Door",)" + rect +
                 R"(,"properties":[{"name":"motion","type":"class","value":{"marker":8}}]})"),
         "m.tmj: object 1 (Door): property 'motion.marker': refers to object 8"},
        {"",
         MapWith(R"({"id":1,"type":"Switch","x":0,"y":0,"point":true,)"
                 R"("properties":[{"name":"door","type":"object","value":0}]})"),
         "m.tmj: object 1 (Switch): property 'door': required reference is empty"},
        {"",
         MapWith(R"({"id":1,"type":"Door",)" + rect +
                 R"(,"properties":[{"name":"target","type":"int","value":1}]})"),
         "m.tmj: object 1 (Door): property 'target': expected object, found int 1"},
    };
    // The world is shared by all cases, so one leftover object would also show in the cases after
    // it.
    const std::size_t before = world.objects().size();
    for (const Case& c : cases) {
        MapReport report;
        // Stays empty when Parse already fails; its error is in the same report, so the checks
        // below fit either stage.
        std::optional<BuiltLevel> level;
        if (!c.file.empty()) {
            level = registry.LoadFile(world, MapFixture(c.file), report, nullptr, c.file);
        } else if (auto map = TiledMap::Parse(c.json, "m.tmj", report)) {
            level = registry.Build(world, *map, report);
        }
        EXPECT_FALSE(level) << c.message;
        ASSERT_EQ(report.errorCount(), 1u) << c.message;
        // rfind from position 0 can match only at the very start, so this is a starts-with test.
        EXPECT_EQ(report.errors()[0].rfind(c.message, 0), 0u)
            << "got:      " << report.errors()[0] << "\nexpected: " << c.message;
        EXPECT_EQ(world.objects().size(), before) << c.message;
    }
}

TEST_F(PrefabRegistryTest, ReportsEveryProblemOfAMapAtOnce) {
    MapReport report;
    auto map =
        TiledMap::Parse(MapWith(R"({"id":1,"type":"Saw","x":0,"y":0},)"
                                R"({"id":2,"type":"Switch","x":0,"y":0,"point":true},)"
                                R"({"id":3,"type":"Door","x":0,"y":0,"width":32,"height":32,)"
                                R"("properties":[{"name":"count","type":"float","value":2.5}]})"),
                        "m.tmj", report);
    // The map itself is well formed, and its problems show only against the prefabs: object 2, for
    // one, is a Switch without its required door, and object 3 gives the int field count the value
    // 2.5.
    ASSERT_TRUE(map);
    EXPECT_FALSE(registry.Validate(*map, report));
    ASSERT_EQ(report.errorCount(), 3u);
    EXPECT_NE(report.errors()[0].find("object 1"), std::string::npos);
    EXPECT_NE(report.errors()[1].find("object 2"), std::string::npos);
    EXPECT_NE(report.errors()[2].find("object 3 (Door): property 'count'"), std::string::npos);
}

TEST_F(PrefabRegistryTest, AFailingBuilderUndoesTheWholeLoad) {
    // The Door before it in the map is built first, so the undo has to cover finished objects as
    // well as the half-built one.
    registry.Register("Bomb").Build([](PrefabContext& p) {
        p.world().CreateObject("spark");  // made before the failure: must go too
        p.GetFloat("fuse");               // a field Bomb never declared
    });
    const std::size_t before = world.objects().size();
    MapReport report;
    auto map =
        TiledMap::Parse(MapWith(R"({"id":1,"type":"Door","x":0,"y":0,"width":32,"height":32},)"
                                R"({"id":2,"name":"bomb","type":"Bomb","x":0,"y":0})"),
                        "m.tmj", report);
    ASSERT_TRUE(map);
    auto level = registry.Build(world, *map, report);
    EXPECT_FALSE(level);
    ASSERT_EQ(report.errorCount(), 1u);
    EXPECT_EQ(report.errors()[0].rfind("m.tmj: object 2 'bomb' (Bomb): building it failed: prefab "
                                       "Bomb reads field 'fuse', which it does not declare",
                                       0),
              0u)
        << report.errors()[0];
    EXPECT_EQ(world.FindObjectOfType<MapProbe>(), nullptr);
    EXPECT_EQ(world.Find("spark"), nullptr);
    // The count is taken after a frame, which gives the world the chance to drop destroyed objects
    // from its list.
    world.Frame(1.0 / 60);
    EXPECT_EQ(world.objects().size(), before);
}

TEST(PrefabDefinitionTest, RefusesInconsistentSchemas) {
    PrefabRegistry registry;
    auto& def = registry.Register("Saw").Field("speed", PropertyType::Float, 2);  // int -> 2.0
    // std::get throws if the variant holds an int, so this also proves that the default was
    // converted when the field was declared.
    EXPECT_EQ(std::get<double>(def.FindField("speed")->defaultValue), 2.0);
    EXPECT_THROW(def.Field("speed", PropertyType::Float), std::invalid_argument);
    EXPECT_THROW(def.Field("label", PropertyType::String, 3), std::invalid_argument);
    // Limits that do not fit their field.
    EXPECT_THROW(registry.Register("A").Range(0, 1), std::invalid_argument) << "no field yet";
    EXPECT_THROW(registry.Register("B").Field("n", PropertyType::Int, 5).Range(0, 3),
                 std::invalid_argument)
        << "default outside";
    // Each limit has its own demand: Range needs a number, OneOf a default from its own list,
    // RefersTo an object field and Sprite a string.
    EXPECT_THROW(registry.Register("C").Field("n", PropertyType::String).Range(0, 3),
                 std::invalid_argument);
    EXPECT_THROW(registry.Register("D").Field("s", PropertyType::String, "x").OneOf({"a", "b"}),
                 std::invalid_argument);
    EXPECT_THROW(registry.Register("E").Field("n", PropertyType::Int).RefersTo({kMarker}),
                 std::invalid_argument);
    EXPECT_THROW(registry.Register("G").Field("n", PropertyType::Int).Sprite(),
                 std::invalid_argument)
        << "a sprite name must be a string";
    EXPECT_NO_THROW(registry.Register("F").Required("n", PropertyType::Int).Range(1, 3));
}

// A registry whose fields carry limits: "Gauge" (ranges, a list of values, references to a
// marker or to a Gauge) and its markers.
PrefabRegistry LimitedPrefabs() {
    // A limit applies to the field declared just before it, so the order of the calls matters:
    // Range(0, 26) belongs to level and the next Range to speed. In the member list of dial, turns
    // gets its default 1 after the type and its limits 1 and 3 at the end.
    PrefabRegistry registry;
    registry.Register("Gauge")
        .Describe("a gauge")
        .Shapes({TiledShape::Point})
        .Required("level", PropertyType::Int)
        .Range(0, 26)
        .Field("speed", PropertyType::Float, 1.5)
        .Range(0.1f, 20)  // a float limit, as a component's constant gives it: reads 0.1
        .Field("for", PropertyType::String, "both")
        .OneOf({"fire", "ice", "both"})
        .Field("stop", PropertyType::Object)
        .RefersTo({kMarker})
        .Field("next", PropertyType::Object)
        .RefersTo({"Gauge"})
        .ClassField("dial", {{"turns", PropertyType::Int, 1, false, {}, 1, 3}})
        .Build([](PrefabContext& p) {
            p.object().AddComponent<MapProbe>().count = p.GetInt("level");
        });
    return registry;
}

TEST(PrefabLimitsTest, TheCheckAndTheLoadRefuseAValueOutsideItsLimitsAlike) {
    struct Case {
        const char* what;
        std::string properties;
        std::string message;  // the one error; empty: the map is good
    };
    // The value is raw JSON, so a text must bring its own quotes; the doubled braces are how fmt
    // writes a single one.
    auto prop = [](const char* name, const char* type, const std::string& value) {
        return fmt::format(R"({{"name":"{}","type":"{}","value":{}}})", name, type, value);
    };
    // The level is required, so cases about other fields carry this valid one to keep the error
    // count at one.
    const std::string level = prop("level", "int", "3");
    const std::string where = "m.tmj: object 1 'g' (Gauge): ";
    // In the first case speed sits right on its lower limit. 0.1f widened to a double is a little
    // more than 0.1, so the limit has to be read as the decimal 0.1 or this map would be refused.
    // The case "float above" also shows that a float field takes an int value.
    const Case cases[] = {
        {"in limits",
         level + "," + prop("speed", "float", "0.1") + "," + prop("for", "string", R"("ice")") +
             "," + prop("stop", "object", "2") + "," + prop("next", "object", "3"),
         ""},
        {"below", prop("level", "int", "-1"), "property 'level' is -1; it must be from 0 to 26"},
        {"above", prop("level", "int", "40"), "property 'level' is 40; it must be from 0 to 26"},
        {"float above", level + "," + prop("speed", "int", "25"),
         "property 'speed' is 25; it must be from 0.1 to 20"},
        {"not in the list", level + "," + prop("for", "string", R"("left")"),
         R"(property 'for' is "left"; it must be one of "fire", "ice" or "both")"},
        {"not a marker", level + "," + prop("stop", "object", "3"),
         "property 'stop' refers to object 3 'other' (Gauge); it must refer to a marker (an "
         "object without a type)"},
        {"not a gauge", level + "," + prop("next", "object", "2"),
         "property 'next' refers to object 2 'pin', a marker; it must refer to a Gauge"},
        {"member above", level + "," + prop("dial", "class", R"({"turns":4})"),
         "property 'dial.turns' is 4; it must be from 1 to 3"},
        {"required missing", "", "property 'level': required int property is missing"},
    };
    const PrefabRegistry registry = LimitedPrefabs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Object 1 is the one under test. Object 2 is a marker and object 3 a valid Gauge, so stop
        // and next can each be pointed at the right kind of target or at the wrong one.
        const std::string json =
            MapWith(R"({"id":1,"name":"g","type":"Gauge","x":0,"y":0,"point":true,)"
                    R"("properties":[)" +
                    c.properties +
                    R"(]},{"id":2,"name":"pin","x":0,"y":0,"point":true},)"
                    R"({"id":3,"name":"other","type":"Gauge","x":0,"y":0,"point":true,)"
                    R"("properties":[{"name":"level","type":"int","value":0}]})");
        // Validate and Build get a report each, so that their messages can be compared one by one.
        // Parse writes to the first and must add nothing there, or the two lists would differ.
        MapReport checked, loaded;
        auto map = TiledMap::Parse(json, "m.tmj", checked);
        ASSERT_TRUE(map);
        const bool valid = registry.Validate(*map, checked);
        World world;
        const bool built = registry.Build(world, *map, loaded).has_value();
        EXPECT_EQ(valid, c.message.empty());
        EXPECT_EQ(built, valid) << "a map that validates loads, and only such a map";
        EXPECT_EQ(checked.errors(), loaded.errors());
        if (!c.message.empty()) {
            ASSERT_EQ(checked.errors().size(), 1u);
            EXPECT_EQ(checked.errors()[0], where + c.message);
        }
    }
}

TEST(PrefabLimitsTest, TheMarkdownTableListsEachPrefabInRegistrationOrder) {
    PrefabRegistry registry = LimitedPrefabs();
    // A bare bar would end the table cell, so it must come out escaped. NeedsArea leaves the
    // shapes that can enclose an area, and a prefab without fields gets a dash.
    registry.Register("Ground").NeedsArea().Describe("solid | floor");
    EXPECT_EQ(registry.MarkdownTable(),
              "| Type | Shape | Fields | What it is |\n"
              "|---|---|---|---|\n"
              "| `Gauge` | point | `level` int (required, from 0 to 26), `speed` float (default "
              "1.5, from 0.1 to 20), `for` string (default `both`, one of \"fire\", \"ice\" or "
              "\"both\"), `stop` object (default none, refers to a marker (an object without a "
              "type)), `next` object (default none, refers to a Gauge), `dial` class (members "
              "`turns` int (default 1, from 1 to 3)) | a gauge |\n"
              "| `Ground` | rectangle, ellipse or polygon, with an area | — | solid \\| floor |\n");
    // With a picture for each type, in a last column.
    const std::string pictured = registry.MarkdownTable(
        [](const std::string& type) { return "![" + type + "](" + type + ".png)"; });
    // The callback adds a fifth column; it gets the type name, and its text goes into the cell as
    // it is.
    EXPECT_NE(pictured.find("| What it is | Picture |\n|---|---|---|---|---|\n"),
              std::string::npos);
    EXPECT_NE(pictured.find("| solid \\| floor | ![Ground](Ground.png) |\n"), std::string::npos);
}

}  // namespace
}  // namespace engine
