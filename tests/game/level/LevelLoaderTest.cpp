// Loading a level map through the game's prefabs: what each prefab builds, the level's
// managers and camera, and a bad map refused whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/MapReport.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "game/characters/FireController.h"
#include "game/characters/IceController.h"
#include "game/characters/PlayerAnimationController.h"
#include "game/characters/TargetBoxDetech.h"
#include "game/level/GamePrefabs.h"
#include "game/level/LevelScenarioTestScene.h"
#include "game/level/PoolingManager.h"
#include "support/TempDir.h"

namespace {

using level_test::LevelScene;

// Each row names an object by its id in the fixture map and gives what its prefab must have built.
// A new prefab in the fixture needs a row here to be covered.
TEST(LevelLoaderTest, EveryPrefabOfTheFixtureBuildsItsTagBodyAndTrigger) {
    LevelScene s;
    // The message is evaluated only when the assertion fails, so front() is not called on the
    // empty error list of a good load.
    ASSERT_TRUE(s.level.ok()) << s.level.errors.front();
    struct Case {
        int id;
        const char* tag;
        bool trigger;
        std::optional<engine::RigidbodyType2D> body;  // none: a static collider
        int layer;
    };
    using T = engine::RigidbodyType2D;
    // Tags are compared letter for letter, so odd spellings such as "watter" have to stay the same
    // here and in the prefabs. Only the box leaves layer 0.
    for (const Case& k :
         {Case{1, "Ground", false, {}, 0}, Case{4, "Ground", false, {}, 0},
          Case{5, "snow", false, {}, 0}, Case{6, "watter", true, {}, 0},
          Case{7, "Fire", true, {}, 0}, Case{8, "black", true, {}, 0},
          Case{9, "CheckPointGeneralUse", true, {}, 0}, Case{10, "CheckPointFire", true, {}, 0},
          Case{11, "KeyFire", true, {}, 0}, Case{12, "KeyIce", true, {}, 0},
          Case{13, "box", false, T::Dynamic, 10}, Case{14, "Ground", false, T::Kinematic, 0},
          Case{17, "Player", false, T::Dynamic, 0}, Case{18, "PlayerIce", false, T::Dynamic, 0}}) {
        // Names the map id in a failure, since every row runs through the same lines.
        SCOPED_TRACE(k.id);
        engine::GameObject* o = s.level.level.Find(k.id);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag(), k.tag);
        EXPECT_EQ(o->layer(), k.layer);
        auto* collider = o->GetComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->isTrigger(), k.trigger);
        auto* body = o->GetComponent<engine::Rigidbody2D>();
        // Checks both directions: a missing body fails, and so does a body on an object that
        // should be a static collider. The guard below then reads the type only when both sides
        // have one, so a mismatch is reported without a null dereference.
        EXPECT_EQ(body != nullptr, k.body.has_value());
        if (body && k.body) {
            EXPECT_EQ(body->bodyType(), *k.body);
        }
    }
    // The characters: controller, box detector and an animation driver on its skeleton.
    for (auto [id, name] : {std::pair{17, "boy"}, std::pair{18, "girl"}}) {
        engine::GameObject* o = s.level.level.Find(id);
        auto* anim = o->GetComponent<game::PlayerAnimationController>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->nameChar, name);
        // The skeleton must also be valid, not just present: an animation driver pointing at a
        // skeleton that failed to load would pass a plain null check.
        ASSERT_TRUE(anim->playerSkeleton && anim->playerSkeleton->valid());
        EXPECT_NE(o->GetComponent<game::TargetBoxDetech>(), nullptr);
    }
    EXPECT_NE(s.level.fire->GetComponent<game::FireController>(), nullptr);
    EXPECT_NE(s.level.ice->GetComponent<game::IceController>(), nullptr);
    // Positions are in world units with y pointing up, so a floor below the origin has a negative
    // height.
    EXPECT_NEAR(s.level.fire->transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(s.level.fire->transform().position().y, -12.0f, 1e-4f) << "feet on the floor";
}

TEST(LevelLoaderTest, TheLevelGetsItsManagersAndACameraOnTheFireCharacter) {
    LevelScene s;
    ASSERT_TRUE(s.level.ok());
    ASSERT_TRUE(s.level.pooling && s.level.levelManager && s.level.camera);
    EXPECT_NE(s.level.pooling->GetComponent<game::PoolingManager>()->GetVFX(
                  game::EffectKind::DeadFireVFX),
              nullptr)
        << "the default effects are pooled";
    auto* camera = s.level.camera->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // main() is shared by the whole process, so this also shows that the level's own camera took
    // that place.
    EXPECT_EQ(engine::Camera::main(), camera);
    // The fire character runs right; the camera goes along.
    game::CharacterController::isFireControlled = [] { return true; };
    // Taken before any frame runs, as the base for the comparison at the end.
    const float x0 = s.level.camera->transform().position().x;
    s.Frames(5);
    s.Hold("Horizontal", 1.0f, 40);
    // These frames give the follow camera time to catch up with the runner before its position is
    // read.
    s.Frames(60);
    EXPECT_GT(s.level.camera->transform().position().x, x0 + 1.5f);
}

TEST(LevelLoaderTest, ABadMapIsRefusedWholeWithTheReportsLines) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "bad.tmj";
    // The lift has two faults: "sped" is no field of its prefab, and the required pos2 is absent.
    // The floor and the fire character are well formed, so they show whether anything is built
    // beside a bad object. The stream is a temporary: it closes at the end of this statement,
    // which puts the whole text on disk before LoadLevel reads it.
    std::ofstream(file) << R"({ "type": "map", "orientation": "orthogonal", "width": 10,
      "height": 10, "tilewidth": 32, "tileheight": 32, "infinite": false,
      "layers": [ { "id": 1, "name": "Level", "type": "objectgroup", "objects": [
        { "id": 1, "name": "floor", "type": "Ground", "x": 0, "y": 300, "width": 320,
          "height": 20 },
        { "id": 2, "name": "lift", "type": "MovingPlatform", "x": 0, "y": 100, "width": 64,
          "height": 16, "properties": [ { "name": "pos1", "type": "object", "value": 1 },
                                        { "name": "sped", "type": "float", "value": 2 } ] },
        { "id": 3, "name": "fire", "type": "FireCharacter", "x": 32, "y": 300, "width": 0,
          "height": 0, "point": true } ] } ] })";
    engine::World world;
    // Counted rather than taken as zero, so the test does not depend on what a new world already
    // holds.
    const std::size_t before = world.objects().size();
    // The last argument is the name the report uses, which is why the expected line begins with it
    // and not with the temporary folder's path.
    game::LevelLoadResult r = game::LoadLevel(world, file, "levels/bad.tmj");
    EXPECT_FALSE(r.ok());
    auto has = [&](const std::string& part) {
        return std::any_of(r.errors.begin(), r.errors.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("levels/bad.tmj: object 2 'lift' (MovingPlatform): property 'sped'"))
        << ::testing::PrintToString(r.errors);
    // Both faults must appear in one report, so the loader cannot stop at the first.
    EXPECT_TRUE(has("'pos2'")) << ::testing::PrintToString(r.errors);
    // A frame of zero length lets the world process pending changes before the count, without
    // moving time on.
    world.Frame(0.0);
    EXPECT_EQ(world.objects().size(), before) << "nothing built, not even the camera";
    EXPECT_FALSE(r.fire || r.camera || r.levelManager);
}

TEST(LevelLoaderTest, TheRegistryHoldsTheGamePrefabsDefaults) {
    engine::PrefabRegistry prefabs;
    game::RegisterGamePrefabs(prefabs);
    const auto* platform = prefabs.Find("MovingPlatform");
    ASSERT_NE(platform, nullptr);
    EXPECT_TRUE(platform->FindField("pos1")->required);
    EXPECT_TRUE(platform->FindField("pos2")->required);
    // std::get throws when the variant holds another type, so these lines check the type of each
    // default as well as its value: speed is a double and skin an int.
    EXPECT_DOUBLE_EQ(std::get<double>(platform->FindField("speed")->defaultValue), 1.5);
    EXPECT_EQ(std::get<int>(prefabs.Find("FireCharacter")->FindField("skin")->defaultValue), -1);
}

}  // namespace
