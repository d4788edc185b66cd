// The rescue cage on a fixture level: the keys in either order (also after a character left
// the cage), the new skin freed or an owned one, the opening once, the dressing of the pair.
#include "game/elements/Cage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/ClipAnimator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/Content.h"
#include "engine/content/MapReport.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/World.h"
#include "game/core/GameConfig.h"
#include "game/core/TransitionFX.h"
#include "game/elements/OpenDoor.h"
#include "game/elements/openDoorIce.h"
#include "game/level/GameManager.h"
#include "game/level/GamePrefabs.h"
#include "game/level/LevelScenarioTestScene.h"
#include "game/skins/MixSkinManager.h"
#include "support/CharacterTestRun.h"
#include "support/TempDir.h"

namespace {

using game::Cage;
using game::CharacterController;
using game::GameConfig;
using game::GameManager;

// cage.tmj: the cage (skin 7, 2.4 wide) at x 20 on the floor at y -12; characters at 3 and 5.
constexpr float kFloor = -12.0f;
constexpr float kCageX = 20.0f;

// Runs the rescue-cage fixture as level 3. The constructor only registers the scene and Start
// loads it, so a test can still change the saved state in between, as the owned-skin test does
// with UnlockSkin.
class CageLevel : public testing_support::CharacterTestRun {
public:
    CageLevel() {
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        GameConfig::SetCurrentLevel(3);
        // Level n is registered as scene n + 1, here level 3 as scene 4. The builder runs on
        // loading, not here. GameManager is added last, when the map's characters, the skin
        // manager and the camera already exist.
        world.scenes().Add(4, "Level3", [](engine::World& w) {
            w.CreateObject("Transition").AddComponent<game::TransitionFX>();
            engine::MapReport report;
            EXPECT_TRUE(level_test::GamePrefabs().LoadFile(w, level_test::LevelFixture("cage.tmj"),
                                                           report));
            w.CreateObject("MixSkinManager").AddComponent<game::MixSkinManager>();
            w.CreateObject("Main Camera").AddComponent<engine::FollowCamera>();
            w.CreateObject("GameManager").AddComponent<GameManager>();
        });
    }
    // Must run before any other member is used: the four pointers are null until the scene is
    // loaded. The GameManager is dereferenced at once for the two characters, while the cage is
    // only looked up and may come back null if the map failed to build.
    void Start() {
        world.LoadSceneNow(4);
        gm = GameManager::LiveInstance();
        cage = world.FindObjectOfType<Cage>();
        fire = CharacterController::Of(*gm->Pfire);
        ice = CharacterController::Of(*gm->Pwater);
        Frames(5);
    }
    // The key is set before the move, so the character already has or lacks it when it first
    // touches the cage. Each call overwrites hasKey, and leaving out the argument hands the key
    // over.
    void Put(CharacterController* c, float x, bool key = true) {
        c->hasKey = key;
        level_test::LevelScene::Place(*c, {x, kFloor});
    }

    // The scene's objects belong to the world; these are plain pointers into it and are valid only
    // while the scene stays loaded.
    GameManager* gm = nullptr;
    Cage* cage = nullptr;
    CharacterController* fire = nullptr;
    CharacterController* ice = nullptr;
};

// Crosses two choices, who comes first and whether that character walks away again, into four
// cases. Each must end in the same win, with skin 7 as the new skin.
TEST(CageTest, BothKeysInEitherOrderWinAndFreeTheNewSkin) {
    struct Case {
        const char* what;
        bool fireFirst;
        bool firstLeaves;
    };
    for (const Case& k :
         {Case{"fire first, stays", true, false}, Case{"fire first, leaves", true, true},
          Case{"ice first, stays", false, false}, Case{"ice first, leaves", false, true}}) {
        SCOPED_TRACE(k.what);
        // A fresh level for each case, so neither the win nor the keys of the case before can
        // satisfy the checks.
        CageLevel s;
        s.Start();
        ASSERT_NE(s.cage, nullptr);
        EXPECT_EQ(s.cage->skinID, 7);
        CharacterController* first = k.fireFirst ? s.fire : s.ice;
        CharacterController* second = k.fireFirst ? s.ice : s.fire;
        // The pair stands at 19.5 and 20.5, half a unit to each side of the cage's x, so both fit
        // into its width of 2.4 together.
        s.Put(first, kCageX - 0.5f);
        s.Frames(10);
        EXPECT_TRUE(k.fireFirst ? s.cage->haveMoveKeyFire : s.cage->haveMoveKeyIce);
        EXPECT_TRUE((k.fireFirst ? s.cage->fireKey : s.cage->waterKey)->activeSelf())
            << "without a HUD the key is in its lock at once";
        EXPECT_FALSE(s.gm->win);
        if (k.firstLeaves) {
            // Walks the first character off with its key still in hand. Its own isDoor falls, but
            // the static flag must stay up, or the second character's arrival could not complete
            // the pair. An exit door differs here: leaving it clears the flag.
            s.Put(first, 5.0f);
            s.Frames(10);
            EXPECT_FALSE(first->isDoor);
            EXPECT_TRUE(k.fireFirst ? game::OpenDoor::openFire : game::openDoorIce::openIce)
                << "the flag stays raised after leaving";
        }
        s.Put(second, kCageX + 0.5f);
        ASSERT_TRUE(s.run.StepUntil([&] { return s.gm->win; }, 10));
        EXPECT_EQ(GameConfig::NewSkinID(), 7);
        EXPECT_TRUE(s.cage->haveOpen);
        EXPECT_EQ(s.cage->cageAnimation->currentState(), "open");
        // The victory must have been started a single time, although both characters keep standing
        // in the cage.
        EXPECT_EQ(s.gm->victoryStarts(), 1);
    }
}

// Both stand in the cage, so the missing keys are the only thing that can hold back the win. The
// wait of 20 frames is twice what the first character gets in the test with keys.
TEST(CageTest, AWithoutKeyChangesNothing) {
    CageLevel s;
    s.Start();
    s.Put(s.fire, kCageX, false);
    s.Put(s.ice, kCageX + 0.5f, false);
    s.Frames(20);
    EXPECT_FALSE(s.cage->haveMoveKeyFire || s.cage->haveMoveKeyIce);
    EXPECT_FALSE(game::OpenDoor::openFire || game::openDoorIce::openIce);
    EXPECT_FALSE(s.cage->fireKey->activeSelf());
    EXPECT_FALSE(s.gm->win);
}

TEST(CageTest, AnOwnedSkinWinsButTheCageStaysShut) {
    CageLevel s;
    // Has to come before Start, so that the skin is already owned when the cage is loaded.
    GameConfig::UnlockSkin(7);
    s.Start();
    s.Put(s.fire, kCageX - 0.5f);
    s.Put(s.ice, kCageX + 0.5f);
    ASSERT_TRUE(s.run.StepUntil([&] { return s.gm->win; }, 10));
    // With the cage's skin already owned, no new skin is recorded and the ID reads 0, but the
    // level is won all the same.
    EXPECT_EQ(GameConfig::NewSkinID(), 0);
    EXPECT_FALSE(s.cage->haveOpen);
    EXPECT_NE(s.cage->cageAnimation->currentState(), "open");
}

TEST(CageTest, TheCagedPairWearsTheSkinAndCheersHalfASecondAfterTheOpening) {
    CageLevel s;
    s.Start();
    engine::SkeletonAnimation* boy = s.cage->fireSkeleton.get();
    engine::SkeletonAnimation* girl = s.cage->waterSkeleton.get();
    // Stops the test here if a skeleton is missing, since the lines below dereference both without
    // asking again.
    ASSERT_TRUE(boy && boy->valid() && girl && girl->valid());
    EXPECT_NE(boy->skeleton()->skin(), nullptr);
    s.cage->SetCageOpenAnimation();
    // The second call in a row is deliberate: a repeated request must neither disturb the idle
    // pose nor put off the cheer.
    s.cage->SetCageOpenAnimation();
    s.Frames(20);
    EXPECT_EQ(boy->state()->GetCurrent(0)->animation->name, "boy_idle") << "not yet cheering";
    // The two waits straddle the half second: 20 frames are about 0.33 s at 60 frames a second,
    // and 0.4 s more makes about 0.73 s.
    s.Seconds(0.4);
    const std::string cheer = boy->state()->GetCurrent(0)->animation->name;
    // rfind with start position 0 matches only at the beginning, so this is a prefix test.
    // Whichever of the boy_win_ animations was chosen passes.
    EXPECT_EQ(cheer.rfind("boy_win_", 0), 0u) << cheer;
    EXPECT_EQ(girl->state()->GetCurrent(0)->animation->name.rfind("girl_win_", 0), 0u);
}

TEST(CageTest, EnablingTheCageClearsTheDoorFlags) {
    // The flags are static and outlive a level. They are raised before the level exists, to stand
    // for what an earlier level left behind.
    game::OpenDoor::openFire = true;
    game::openDoorIce::openIce = true;
    CageLevel s;
    s.Start();
    EXPECT_FALSE(game::OpenDoor::openFire);
    EXPECT_FALSE(game::openDoorIce::openIce);
}

// A bad cage must make the whole load fail with a message that names the property, and must leave
// no Cage in the world.
TEST(CageTest, ACageWithoutItsSkinOrWithABadOneIsAMapError) {
    struct Case {
        const char* what;
        nlohmann::json cage;
        // Searched for as a part of each error line, so the text around it may change freely.
        const char* message;
    };
    for (const Case& k :
         {Case{"no skinID", {{"name", "cage"}, {"type", "Cage"}, {"x", 640}, {"y", 384}}, "skinID"},
          Case{"skin 30",
               {{"name", "cage"},
                {"type", "Cage"},
                {"x", 640},
                {"y", 384},
                {"properties", {{{"name", "skinID"}, {"type", "int"}, {"value", 30}}}}},
               "property 'skinID' is 30; it must be from 0 to 26"}}) {
        SCOPED_TRACE(k.what);
        // Declared inside the loop, so each case writes its map into its own directory, which
        // lasts until the load and the checks are over.
        testing_support::TempDir dir;
        engine::World world;
        engine::MapReport report;
        engine::LogCapture log;
        EXPECT_FALSE(level_test::GamePrefabs().LoadFile(
            world, level_test::MapWith(dir, nlohmann::json::array({k.cage})), report));
        const auto errors = report.ErrorLines();
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(k.message) != std::string::npos;
        })) << ::testing::PrintToString(errors);
        EXPECT_EQ(world.FindObjectOfType<Cage>(), nullptr);
    }
}

}  // namespace
