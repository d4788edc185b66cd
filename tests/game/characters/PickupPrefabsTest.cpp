// The pickup object types of level maps: their fields, the checks of a map, what gets built.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/MapReport.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/content/TiledMap.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "game/characters/CoinItem.h"
#include "game/characters/HeartInGame.h"
#include "game/characters/HintOfItem.h"
#include "game/characters/LetterIngameController.h"
#include "game/characters/MagnetItem.h"
#include "game/characters/PickupPrefabs.h"
#include "game/characters/PickupTestWorld.h"
#include "game/characters/petMove.h"
#include "game/elements/SkinInGame.h"

namespace {

using engine::GameObject;
using pickup_test::MapObject;

// Adds nothing to the base class, which supplies the registry, the world and the Build helper; it
// only names the suite.
class PickupPrefabsTest : public pickup_test::PickupTestWorld {};

TEST_F(PickupPrefabsTest, EveryTypeIsRegisteredWithItsFields) {
    // One expected row: an object type, one of its map fields and the kind of value that field
    // accepts.
    struct Field {
        const char* type;
        const char* field;
        engine::PropertyType kind;
    };
    for (Field f : {Field{"Heart", "isAds", engine::PropertyType::Bool},
                    Field{"Magnet", "isAds", engine::PropertyType::Bool},
                    Field{"HintSign", "text", engine::PropertyType::String},
                    Field{"Pet", "pet", engine::PropertyType::Int},
                    Field{"TryOnSkin", "skinIndex", engine::PropertyType::Int}}) {
        // This check must stop the test when it fails, because the next line uses the found type
        // without asking again.
        ASSERT_TRUE(prefabs.Find(f.type)) << f.type;
        const engine::FieldSpec* spec = prefabs.Find(f.type)->FindField(f.field);
        ASSERT_NE(spec, nullptr) << f.type << "." << f.field;
        EXPECT_EQ(spec->type, f.kind) << f.type << "." << f.field;
    }
    // The index has no usable default, so a try-on skin placed without it is an error of the map,
    // as the test of the wrong map below shows.
    EXPECT_TRUE(prefabs.Find("TryOnSkin")->FindField("skinIndex")->required);
}

// Builds one pickup of each listed type and checks that map properties reach the components. The
// checks go by index, so a new entry in the list shifts the ones after it, including the pet at
// index 6.
TEST_F(PickupPrefabsTest, EachPickupIsADrawnTriggerWithItsBehaviour) {
    MakeApi();
    auto built = Build(
        {{"Heart", {1, 1}, R"({"name":"isAds","type":"bool","value":true})"},
         {"Magnet", {3, 1}},
         {"Coin", {5, 1}},
         {"Letter", {7, 1}},
         {"HintSign", {9, 1}, R"({"name":"text","type":"string","value":"Hi"})", {2.0f, 2.0f}},
         {"TryOnSkin", {12, 1}, R"({"name":"skinIndex","type":"int","value":8})"},
         {"Pet", {15, 1}, R"({"name":"pet","type":"int","value":2})"}});
    ASSERT_EQ(built.size(), 7u);
    EXPECT_TRUE(built[0]->GetComponent<game::HeartInGame>()->isAds);
    // This magnet was placed without the property, so it also shows that isAds defaults to false.
    EXPECT_FALSE(built[1]->GetComponent<game::MagnetItem>()->isAds);
    EXPECT_NE(built[2]->GetComponent<game::CoinItem>(), nullptr);
    EXPECT_EQ(built[2]->layer(), game::kCoinLayer);
    EXPECT_NE(built[3]->GetComponent<game::LetterIngameController>(), nullptr);
    EXPECT_NE(built[4]->GetComponent<game::HintOfItem>(), nullptr);
    EXPECT_EQ(built[5]->GetComponent<game::SkinInGame>()->skinIndex, 8);
    EXPECT_EQ(built[6]->GetComponent<game::petMove>()->pet, 2);
    for (std::size_t i = 0; i < built.size(); ++i) {
        SCOPED_TRACE(built[i]->name());
        // Children are searched too, because the picture may hang on a child object instead of the
        // pickup itself.
        EXPECT_FALSE(built[i]->GetComponentsInChildren<engine::Renderer>(true).empty())
            << "every pickup is drawn";
        // Looked up on the pickup itself and not on its children, since the object with the
        // behaviour is the one that has to be touched.
        auto* trigger = built[i]->GetComponent<engine::Collider2D>();
        if (i == 6) {
            EXPECT_EQ(trigger, nullptr) << "a pet touches nothing";
        } else {
            ASSERT_NE(trigger, nullptr);
            EXPECT_TRUE(trigger->isTrigger());
        }
    }
}

TEST_F(PickupPrefabsTest, AMapWithWrongPickupsIsRefusedWithAMessagePerMistake) {
    // Each object has its own mistake: the heart gives isAds as an int instead of a bool, the
    // try-on lacks its skinIndex, the hint sign is a bare point without a text, and the pet has a
    // speed property that its type does not know.
    const std::string json = R"({"type":"map","orientation":"orthogonal","width":10,"height":10,
        "tilewidth":32,"tileheight":32,"tilesets":[],"layers":[{"id":1,"name":"P",
        "type":"objectgroup","objects":[
        {"id":1,"name":"h","type":"Heart","x":10,"y":10,"point":true,
         "properties":[{"name":"isAds","type":"int","value":1}]},
        {"id":2,"name":"t","type":"TryOnSkin","x":40,"y":10,"point":true},
        {"id":3,"name":"s","type":"HintSign","x":80,"y":10,"point":true},
        {"id":4,"name":"p","type":"Pet","x":90,"y":10,"point":true,
         "properties":[{"name":"speed","type":"float","value":2}]}]}]})";
    engine::MapReport report;
    auto map = engine::TiledMap::Parse(json, "bad.tmj", report);
    // Parsing succeeds because the text is a well-formed map. The mistakes concern the pickup
    // types and come to light only in Build.
    ASSERT_TRUE(map);
    EXPECT_FALSE(prefabs.Build(world, *map, report));
    // Four errors for four objects show that Build goes on after the first mistake, so a level
    // author sees all of them at once. They are reported in the order of the objects.
    ASSERT_EQ(report.errors().size(), 4u);
    const auto& e = report.errors();
    EXPECT_NE(e[0].find("isAds"), std::string::npos) << e[0];
    EXPECT_NE(e[1].find("skinIndex"), std::string::npos) << e[1];
    EXPECT_NE(e[2].find("HintSign"), std::string::npos) << e[2];
    EXPECT_NE(e[3].find("speed"), std::string::npos) << e[3];
}

}  // namespace
