/*
 * Checks how a Tiled map in JSON becomes plain data: layers, objects and typed properties, with
 * pixels and y down turned into units and y up. Fixture files cover whole maps, and short JSON
 * texts cover one mistake or one rule at a time. Problems go into a MapReport as errors or
 * warnings, and a map with warnings still loads. References stay bare ids here, and prefabs play
 * no part.
 */
#include "engine/content/TiledMap.h"

#include <gtest/gtest.h>

#include "engine/content/MapReport.h"
#include "support/MapFixtures.h"

namespace engine {
namespace {

using testing_support::MapFixture;

constexpr float kEps = 1e-4f;

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
}

// For fixtures that must load without errors. If one does not, the test is marked as failed and
// gets an empty map, so its size check stops it before it reads an object.
TiledMap LoadClean(const std::string& fixture) {
    MapReport report;
    auto map = TiledMap::Load(MapFixture(fixture), report, fixture);
    // Not ASSERT_TRUE, which returns without a value and so cannot be used in a function that
    // returns a map.
    EXPECT_TRUE(report.ok()) << (report.errors().empty() ? "" : report.errors().front());
    return map ? std::move(*map) : TiledMap{};
}

TEST(TiledMapTest, ReadsObjectsPropertiesOfEveryTypeAndMapProperties) {
    MapReport report;
    auto map = TiledMap::Load(MapFixture("good.tmj"), report, "good.tmj");
    ASSERT_TRUE(map);
    EXPECT_TRUE(report.ok());
    EXPECT_TRUE(report.warnings().empty());
    EXPECT_EQ(map->pixelsPerUnit, 32.0f);
    EXPECT_EQ(*map->properties.Get<std::string>("theme"), "Theme2");
    ASSERT_EQ(map->layers.size(), 2u);
    EXPECT_EQ(*map->layers[0].properties.Get<std::string>("sorting"), "Ground");
    ASSERT_EQ(map->objects.size(), 3u);

    const TiledObject& door = map->objects[0];
    EXPECT_EQ(door.id, 1);
    EXPECT_EQ(door.name, "door");
    EXPECT_EQ(door.type, "Door");
    EXPECT_EQ(door.shape, TiledShape::Rectangle);
    EXPECT_EQ(door.layer, 0);
    // Pixels (64, 32), 64 x 96, at 32 pixels per unit, y up.
    ExpectNear(door.position, {2.0f, -1.0f});
    ExpectNear(door.size, {2.0f, 3.0f});
    // The anchor of a rectangle is its centre: 2 + 2 / 2 = 3 and -1 - 3 / 2 = -2.5.
    ExpectNear(door.Anchor(), {3.0f, -2.5f});
    EXPECT_NEAR(door.Area(), 6.0f, kEps);

    const PropertySet& p = door.properties;
    EXPECT_EQ(*p.Get<int>("count"), 3);
    EXPECT_EQ(*p.Get<std::string>("label"), "exit");
    EXPECT_TRUE(*p.Get<bool>("locked"));
    EXPECT_DOUBLE_EQ(*p.Get<double>("speed"), 1.5);
    EXPECT_EQ(p.Get<FilePath>("sound")->path, "sounds/door.wav");
    // Just the id is kept; finding the object is left to the prefab stage.
    EXPECT_EQ(p.Get<ObjectId>("target")->id, 2);
    // "#80ff0000": alpha first.
    EXPECT_EQ(*p.Get<Color>("tint"), Color::Bytes(255, 0, 0, 128));
    const ClassValue* motion = p.Get<ClassValue>("motion");
    ASSERT_TRUE(motion);
    EXPECT_EQ(motion->className, "Motion");
    const Property* marker = motion->members.Find("marker");
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->typed);  // Tiled writes class members without types
    EXPECT_EQ(std::get<int>(marker->value), 3);
    EXPECT_DOUBLE_EQ(*motion->members.Get<double>("distance"), 2.5);
    // With no type beside it, the parser cannot tell a colour from a text, so the text stays as
    // written.
    EXPECT_EQ(*motion->members.Get<std::string>("tint"), "#ff00ff00");

    // Tiled 1.9 writes the type as "class".
    EXPECT_EQ(map->objects[1].type, "Switch");
    EXPECT_EQ(map->objects[1].shape, TiledShape::Point);
    ExpectNear(map->objects[1].position, {10.0f, -2.0f});
    EXPECT_EQ(map->objects[2].type, "");
    // Looked up by id, not by position: id 3 sits at index 2, and an unknown id gives null.
    EXPECT_EQ(map->FindObject(3), &map->objects[2]);
    EXPECT_EQ(map->FindObject(4), nullptr);
}

TEST(TiledMapTest, GroupOffsetsAddUpAndHiddenGroupsHideTheirObjects) {
    TiledMap map = LoadClean("nested_groups.tmj");
    ASSERT_EQ(map.objects.size(), 2u);
    EXPECT_EQ(map.pixelsPerUnit, 16.0f);

    // Offsets (32, 64) + (16, -32) + (8, 8) = (56, 40) pixels; the polygon sits at (100, 50).
    const TiledObject& slope = map.objects[0];
    EXPECT_EQ(slope.shape, TiledShape::Polygon);
    EXPECT_EQ(map.layers[slope.layer].path, "Level/Inner/Ground");
    // 56 / 16 = 3.5 and 40 / 16 = 2.5, with y turned to point up. A layer's offset already
    // includes those of its parent groups.
    ExpectNear(map.layers[slope.layer].offset, {3.5f, -2.5f});
    // The layer's offset is added to the object's own pixels: 56 + 100 = 156 and 40 + 50 = 90.
    ExpectNear(slope.position, {156.0f / 16, -90.0f / 16});
    auto world = slope.WorldPoints();
    ASSERT_EQ(world.size(), 3u);
    ExpectNear(world[0], {9.75f, -5.625f});
    ExpectNear(world[1], {13.75f, -5.625f});
    ExpectNear(world[2], {9.75f, -7.625f});
    EXPECT_NEAR(slope.Area(), 4.0f * 2.0f / 2.0f, kEps);
    EXPECT_TRUE(slope.visible);

    const TiledObject& late = map.objects[1];
    // The flag is passed down: an object in a hidden group counts as hidden.
    EXPECT_FALSE(late.visible);
    const TiledLayer& later = map.layers[late.layer];
    EXPECT_FALSE(later.visible);
    // The parent is an index into the layers, so it has to be checked before it is used as one.
    ASSERT_GE(later.parent, 0);
    EXPECT_EQ(*map.layers[later.parent].properties.Get<std::string>("note"), "switched on later");
}

TEST(TiledMapTest, RotationIsClockwiseAboutTheTopLeftCorner) {
    TiledMap map = LoadClean("rotated.tmj");
    ASSERT_EQ(map.objects.size(), 2u);

    // 64 x 32 pixels at (64, 64), turned 90 degrees clockwise on screen: its corners in pixels
    // are (64,64) (64,128) (32,128) (32,64).
    const TiledObject& plank = map.objects[0];
    // Tiled turns clockwise for positive angles; with y up, the same turn has a negative sign.
    EXPECT_FLOAT_EQ(plank.rotation, -90.0f);
    auto corners = plank.WorldPoints();
    ASSERT_EQ(corners.size(), 4u);
    ExpectNear(corners[0], {2.0f, -2.0f});
    // This was the top right corner, 64 pixels to the right of the pivot; the turn puts it 64
    // pixels below, at (64, 128), which is (2, -4) in units.
    ExpectNear(corners[1], {2.0f, -4.0f});
    ExpectNear(corners[2], {1.0f, -4.0f});
    ExpectNear(corners[3], {1.0f, -2.0f});
    // The centre turns with the rectangle: halfway between x 2 and 1, and between y -2 and -4.
    ExpectNear(plank.Anchor(), {1.5f, -3.0f});

    // A 1 x 1 square at the origin turned 45 degrees: its centre swings below the corner.
    ExpectNear(map.objects[1].Anchor(), {0.0f, -std::sqrt(0.5f)});
}

TEST(TiledMapTest, TileLayersChunksAndTextObjectsAreLeftOutWithWarnings) {
    MapReport report;
    auto map = TiledMap::Load(MapFixture("tile_layer.tmj"), report, "tile_layer.tmj");
    ASSERT_TRUE(map);
    // Ignored content is a warning, and warnings leave the report ok, so the level is still
    // usable.
    EXPECT_TRUE(report.ok());
    EXPECT_TRUE(map->infinite);
    ASSERT_EQ(map->objects.size(), 1u);
    EXPECT_EQ(map->objects[0].name, "floor");
    ASSERT_EQ(report.warnings().size(), 2u);
    EXPECT_EQ(report.warnings()[0],
              "tile_layer.tmj: layer 'Backdrop': tile layer ignored with its chunks (levels are "
              "built from objects)");
    EXPECT_EQ(report.warnings()[1],
              "tile_layer.tmj: object 2 'hint': text object ignored (the game does not draw "
              "Tiled text objects)");
}

// A map with one object layer holding these objects (JSON text).
std::string MapWith(const std::string& objects, const std::string& mapFields = "") {
    // mapFields goes in before the layers, so a non-empty one must end with its own comma.
    return R"({"type":"map","orientation":"orthogonal",)" + mapFields +
           R"("layers":[{"id":1,"name":"L","type":"objectgroup","objects":[)" + objects + "]}]}";
}

TEST(TiledMapTest, RefusesBrokenMapsWithOneMessageEach) {
    struct Case {
        std::string json;
        std::string fragment;
    };
    // Good geometry to splice into a case, so that its one mistake is the only thing to report.
    const std::string rect = R"("x":0,"y":0,"width":32,"height":32)";
    // Errors in an object name it by its id and, where it has one, its name; without a valid id it
    // is named by its layer and its place there, counted from 1. 1e400 is too large for a double,
    // so the JSON reader refuses the whole text and the message gives a line and column instead.
    const Case cases[] = {
        {testing_support::ReadMapFixture("bad_json.tmj"), "m.tmj: not valid JSON (line "},
        {"[1, 2]", "m.tmj: not a Tiled map (the file holds an array"},
        {R"({"type":"tileset","name":"t"})", "m.tmj: not a Tiled map (its type is 'tileset')"},
        {R"({"type":"map","orientation":"isometric","layers":[]})",
         "m.tmj: only orthogonal maps can be levels (this one is 'isometric')"},
        {MapWith(R"({"id":1,)" + rect + R"(},{"id":1,"name":"again",)" + rect + "}"),
         "m.tmj: object 1 'again': another object has the same id"},
        {MapWith(R"({"name":"nameless",)" + rect + "}"),
         "m.tmj: layer 'L': object number 1 in the layer ('nameless') has no valid id"},
        {MapWith(R"({"id":2,"name":"wedge","x":0,"y":0,"polygon":[{"x":0,"y":0},{"x":5,"y":0}]})"),
         "m.tmj: object 2 'wedge': polygon has 2 points (needs at least 3)"},
        {MapWith(R"({"id":2,"x":0,"y":0,"polyline":[{"x":0,"y":0}]})"),
         "m.tmj: object 2: polyline has 1 point (needs at least 2)"},
        {MapWith(R"({"id":3,"template":"saw.tx","x":0,"y":0})"),
         "m.tmj: object 3: is made from the template 'saw.tx'; detach it"},
        {MapWith(R"({"id":4,"type":"Door","gid":12,)" + rect + "}"),
         "m.tmj: object 4: is a tile object with type 'Door'"},
        {MapWith(R"({"id":5,"x":"left","y":0})"),
         "m.tmj: object 5: 'x' must be a number, not \"left\""},
        {MapWith(R"({"id":5,"x":1e400,"y":0})"), "m.tmj: not valid JSON (line 1, column "},
        {MapWith(R"({"id":5,"x":0,"y":0,"width":-4,"height":2})"),
         "m.tmj: object 5: has a negative size -4 x 2"},
        {MapWith(R"({"id":6,)" + rect +
                 R"(,"properties":[{"name":"count","type":"int","value":2.5}]})"),
         "m.tmj: object 6: property 'count': 2.5 is not a whole number in the int range"},
        {MapWith(R"({"id":6,)" + rect +
                 R"(,"properties":[{"name":"tint","type":"color","value":"red"}]})"),
         "m.tmj: object 6: property 'tint': 'red' is not a colour (#AARRGGBB or #RRGGBB)"},
        {MapWith(R"({"id":6,)" + rect +
                 R"(,"properties":[{"name":"on","type":"bool","value":"yes"}]})"),
         "m.tmj: object 6: property 'on': a bool property must hold true or false, not text"},
        {MapWith(R"({"id":6,)" + rect +
                 R"(,"properties":[{"name":"v","type":"vector","value":1}]})"),
         "m.tmj: object 6: property 'v': unknown property type 'vector'"},
        {MapWith(R"({"id":6,)" + rect +
                 R"(,"properties":[{"name":"a","value":"x"},{"name":"a","value":"y"}]})"),
         "m.tmj: object 6: property 'a': appears twice"},
        {MapWith("", R"("properties":[{"name":"pixelsPerUnit","type":"int","value":0}],)"),
         "m.tmj: map: property 'pixelsPerUnit': must be a number from 1 to 10000"},
        // A scale this small turns every position into an infinity.
        {MapWith("", R"("properties":[{"name":"pixelsPerUnit","type":"float","value":1e-40}],)"),
         "m.tmj: map: property 'pixelsPerUnit': must be a number from 1 to 10000"},
        {MapWith("", R"("properties":[{"name":"pixelsPerUnit","type":"int","value":20000}],)"),
         "m.tmj: map: property 'pixelsPerUnit': must be a number from 1 to 10000"},
        {MapWith("", R"("properties":{"pixelsPerUnit":32},)"),
         "m.tmj: map: 'properties' must be a list of properties"},
    };
    for (const Case& c : cases) {
        MapReport report;
        // The result is ignored: these cases are judged by the report alone.
        TiledMap::Parse(c.json, "m.tmj", report);
        ASSERT_EQ(report.errorCount(), 1u) << c.json;
        // True only if the message begins with the fragment: rfind from position 0 cannot match
        // further on.
        EXPECT_EQ(report.errors()[0].rfind(c.fragment, 0), 0u)
            << "got:      " << report.errors()[0] << "\nexpected: " << c.fragment;
    }
}

TEST(TiledMapTest, ScaleComesFromThePixelsPerUnitProperty) {
    MapReport report;
    auto map = TiledMap::Parse(
        MapWith(R"({"id":1,"x":100,"y":50,"width":10,"height":20})",
                R"("properties":[{"name":"pixelsPerUnit","type":"float","value":50}],)"),
        "m.tmj", report);
    ASSERT_TRUE(map && report.ok());
    // 100 / 50 = 2 and 50 / 50 = 1, where the default scale of 32 would give 3.125 and 1.5625.
    ExpectNear(map->objects[0].position, {2.0f, -1.0f});
    ExpectNear(map->objects[0].size, {0.2f, 0.4f});
}

TEST(TiledMapTest, ErrorListStopsAtTheCapButCountsEverything) {
    std::string objects;
    // All sixty objects use id 1: the first is accepted, and the other 59 are duplicates.
    for (int i = 0; i < 60; ++i)
        objects += std::string(i ? "," : "") + R"({"id":1,"x":0,"y":0})";
    MapReport report;
    TiledMap::Parse(MapWith(objects), "m.tmj", report);
    EXPECT_EQ(report.errorCount(), 59u);
    // The list is cut but the count goes on: 59 errors with "9 more" in the last line means that
    // 50 are kept.
    EXPECT_EQ(report.errors().size(), MapReport::kDefaultMaxErrors);
    EXPECT_EQ(report.ErrorLines().back(), "... and 9 more errors");
}

}  // namespace
}  // namespace engine
