// The exit doors on a fixture level: the win in either arrival order, leaving a door, keys,
// the closing after the win, the shared door, the rescue-level rule and the theme dressing.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/ClipAnimator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/MapReport.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/World.h"
#include "game/core/GameConfig.h"
#include "game/core/TransitionFX.h"
#include "game/elements/DoorController.h"
#include "game/elements/DoorGlow.h"
#include "game/elements/OpenDoor.h"
#include "game/elements/openDoorIce.h"
#include "game/elements/openDoorVa.h"
#include "game/home/MainMenuManager.h"
#include "game/level/GameManager.h"
#include "game/level/GamePrefabs.h"
#include "game/level/LevelScenarioTestScene.h"
#include "game/skins/MixSkinManager.h"
#include "support/CharacterTestRun.h"

namespace {

using game::CharacterController;
using game::GameManager;
using game::OpenDoor;
using game::openDoorIce;
using game::openDoorVa;

// doors.tmj: floor top at y -12; fire door at x 20, ice door at x 25, shared door at x 35
// (2.4 wide); the characters start at x 3 and 5.
constexpr float kFloor = -12.0f;
constexpr float kFireDoorX = 20.0f;
constexpr float kIceDoorX = 25.0f;
constexpr float kSharedDoorX = 35.0f;

// A level scene of a fixture map built with the element prefabs, its follow camera and the
// level run, loaded as the scene of `level`.
class DoorLevel : public testing_support::CharacterTestRun {
public:
    // Unlike the cage fixture this one loads the level at once, so a test that needs another level
    // or map must pass it here. The default level 5 is not a rescue level.
    explicit DoorLevel(int level = 5, const std::string& map = "doors.tmj") {
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        // A static that outlives a level, so it is put back before each one is built.
        game::MainMenuManager::isWin = false;
        game::GameConfig::SetCurrentLevel(level);
        // A second, nearly empty scene, there so that a test can leave the level by loading scene
        // 1.
        world.scenes().Add(1, "Home", [](engine::World& w) { w.CreateObject("Home"); });
        // Scene index is level + 1: level 5 becomes scene 6, level 3 scene 4. The map name is
        // captured by value because the stored builder outlives the constructor's parameter.
        world.scenes().Add(level + 1, "Level", [map](engine::World& w) {
            w.CreateObject("Transition").AddComponent<game::TransitionFX>();
            engine::MapReport report;
            auto built =
                level_test::GamePrefabs().LoadFile(w, level_test::LevelFixture(map), report);
            // Shows the first map error on failure. The empty check is needed because the index 0
            // would be out of range without an error line.
            EXPECT_TRUE(built) << (report.ErrorLines().empty() ? "" : report.ErrorLines()[0]);
            w.CreateObject("MixSkinManager").AddComponent<game::MixSkinManager>();
            w.CreateObject("Main Camera").AddComponent<engine::FollowCamera>();
            w.CreateObject("GameManager").AddComponent<GameManager>();
        });
        world.LoadSceneNow(level + 1);
        // Valid only after the load above, which creates the GameManager and the characters it
        // refers to.
        gm = GameManager::LiveInstance();
        fire = CharacterController::Of(*gm->Pfire);
        ice = CharacterController::Of(*gm->Pwater);
        Frames(5);
    }

    // Puts the character at x on the floor, standing still.
    void Put(CharacterController* c, float x, bool key = true) {
        // Set before the move, so the first contact with a door already sees the right key state.
        c->hasKey = key;
        level_test::LevelScene::Place(*c, {x, kFloor});
    }

    GameManager* gm = nullptr;
    CharacterController* fire = nullptr;
    CharacterController* ice = nullptr;
};

// The first arrival gets 30 frames alone, which shows that its door opens without a win. Only then
// does the second character come, in both orders.
TEST(DoorTest, TheWinIsDeclaredInEitherArrivalOrder) {
    for (bool fireFirst : {true, false}) {
        SCOPED_TRACE(fireFirst ? "fire first" : "ice first");
        DoorLevel s;
        CharacterController* first = fireFirst ? s.fire : s.ice;
        CharacterController* second = fireFirst ? s.ice : s.fire;
        s.Put(first, fireFirst ? kFireDoorX : kIceDoorX);
        s.Frames(30);
        EXPECT_TRUE(fireFirst ? OpenDoor::openFire : openDoorIce::openIce);
        EXPECT_FALSE(s.gm->win) << "one character in its door is no win";
        s.Put(second, fireFirst ? kIceDoorX : kFireDoorX);
        ASSERT_TRUE(s.run.StepUntil([&] { return s.gm->win; }, 10));
        EXPECT_TRUE(s.gm->isCalWin);
        EXPECT_EQ(s.gm->victoryStarts(), 1);
        // The doors' condition stays true on every one of these 60 frames, yet the victory must
        // not be started again.
        s.Frames(60);
        EXPECT_EQ(s.gm->victoryStarts(), 1) << "both doors stay open on many steps";
    }
}

// Follows one door through open, closed and open again. The flag, isOpen, the character's isDoor,
// the animation and the sound must change together each time.
TEST(DoorTest, LeavingTheDoorClearsTheFlagAndTheCheckFindsNoWin) {
    DoorLevel s;
    auto* anim = OpenDoor::Instance->anim.get();
    ASSERT_NE(anim, nullptr);
    // The sound log is shared by all tests, so it is emptied before counting. It is not emptied
    // again below, so the counts add up to the end of the test.
    engine::AudioMixer::log().Clear();
    s.Put(s.fire, kFireDoorX);
    s.Frames(10);
    EXPECT_TRUE(OpenDoor::openFire);
    EXPECT_TRUE(OpenDoor::Instance->isOpen);
    EXPECT_TRUE(s.fire->isDoor) << "it took a door pose";
    EXPECT_EQ(anim->currentState(), "doorFire");
    EXPECT_EQ(engine::AudioMixer::log().OneShotCount("OpenDoor"), 1);

    // x 16 is well clear of the door, which is 2.4 wide at x 20. The character keeps its key, so
    // only the leaving can close the door.
    s.Put(s.fire, kFireDoorX - 4.0f);
    s.Frames(10);
    EXPECT_FALSE(OpenDoor::openFire);
    EXPECT_FALSE(OpenDoor::Instance->isOpen);
    EXPECT_FALSE(s.fire->isDoor);
    EXPECT_EQ(anim->currentState(), "doorFireClose");
    EXPECT_EQ(engine::AudioMixer::log().OneShotCount("CloseDoor"), 1);

    // The ice character arrives after the fire character has left. A flag remembered from the
    // earlier visit would give a false win here.
    s.Put(s.ice, kIceDoorX);
    s.Frames(60);
    EXPECT_TRUE(openDoorIce::openIce);
    EXPECT_FALSE(s.gm->win) << "the fire character is no longer in its door";

    // Passing through again opens and closes it again.
    s.Put(s.fire, kFireDoorX);
    ASSERT_TRUE(s.run.StepUntil([&] { return s.gm->win; }, 10));
    EXPECT_EQ(engine::AudioMixer::log().OneShotCount("OpenDoor"), 3) << "fire, ice, fire again";
}

// A character standing in its door when the level goes (a scene change, or the game ending)
// does not walk out of it: no closing, no sound, nothing asked of managers already gone.
TEST(DoorTest, ACharacterInItsDoorWhenTheLevelGoesDoesNotLeaveIt) {
    // Declared outside both blocks so that it outlives both levels and also catches what is logged
    // while they are torn down.
    engine::LogCapture log;
    {
        DoorLevel s;
        s.Put(s.fire, kFireDoorX);
        s.Frames(10);
        ASSERT_TRUE(OpenDoor::Instance->isOpen);
        // Emptied once the door is open, so the count below covers the scene change alone.
        engine::AudioMixer::log().Clear();
        s.world.LoadSceneNow(1);
        EXPECT_EQ(engine::AudioMixer::log().OneShotCount("CloseDoor"), 0);
    }
    {
        DoorLevel s;
        s.Put(s.fire, kFireDoorX);
        s.Frames(10);
        ASSERT_TRUE(OpenDoor::Instance->isOpen);
    }  // the game ends here, its sound manager first
    // A single error line from either way of ending the level fails the test.
    for (const engine::LogCapture::Line& line : log.lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST(DoorTest, OnlyItsOwnCharacterWithItsKeyOpensADoor) {
    struct Case {
        const char* what;
        bool fireChar;
        bool key;
        float x;
    };
    // Each case breaks one condition and keeps the others: the right character without its key,
    // then each door visited by the wrong character with a key in hand.
    for (const Case& k : {Case{"fire without key", true, false, kFireDoorX},
                          Case{"ice with key in the fire door", false, true, kFireDoorX},
                          Case{"fire with key in the ice door", true, true, kIceDoorX}}) {
        SCOPED_TRACE(k.what);
        DoorLevel s;
        engine::AudioMixer::log().Clear();
        s.Put(k.fireChar ? s.fire : s.ice, k.x, k.key);
        s.Frames(30);
        EXPECT_FALSE(OpenDoor::openFire);
        EXPECT_FALSE(openDoorIce::openIce);
        EXPECT_FALSE(OpenDoor::Instance->isOpen);
        EXPECT_FALSE(openDoorIce::Instance->isOpen);
        EXPECT_EQ(engine::AudioMixer::log().OneShotCount("OpenDoor"), 0);
        EXPECT_FALSE((k.fireChar ? s.fire : s.ice)->isDoor);
    }
}

// Measures the delay from both sides: nothing has closed at 2.3 s, and both doors have at 2.3 +
// 0.3 = 2.6 s.
TEST(DoorTest, BothDoorsClose2Point5SecondsAfterTheWin) {
    DoorLevel s;
    s.Put(s.fire, kFireDoorX);
    s.Put(s.ice, kIceDoorX);
    ASSERT_TRUE(s.run.StepUntil([&] { return s.gm->win; }, 10));
    s.Seconds(2.3);
    EXPECT_FALSE(OpenDoor::Instance->closingDone());
    EXPECT_FALSE(openDoorIce::Instance->closingDone());
    EXPECT_EQ(OpenDoor::Instance->lastAnimation, "doorFire") << "no door opens after the win";
    s.Seconds(0.3);
    EXPECT_TRUE(OpenDoor::Instance->closingDone());
    EXPECT_TRUE(openDoorIce::Instance->closingDone());
    EXPECT_EQ(OpenDoor::Instance->anim->currentState(), "doorFireClose");
    EXPECT_EQ(openDoorIce::Instance->anim->currentState(), "DoorIceClose");
    // Asks for at least one sound rather than two, so the test does not depend on whether each
    // door plays its own.
    EXPECT_GE(engine::AudioMixer::log().OneShotCount("CloseDoor"), 1);
}

TEST(DoorTest, TheCharactersWalkToTheVictoryPointOfTheirDoors) {
    DoorLevel s;
    // The victory point lies half a unit below the floor top, at y -12.5, and exactly on the
    // door's x.
    EXPECT_EQ(OpenDoor::Instance->GetVictoryPos(), glm::vec3(kFireDoorX, kFloor - 0.5f, 0.0f));
    EXPECT_EQ(openDoorIce::Instance->GetVictoryPos(), glm::vec3(kIceDoorX, kFloor - 0.5f, 0.0f));
    // doorVictoryX is a static callable that must have been set by now; calling it empty would
    // fail. Its argument is true for the fire character and false for the ice character.
    ASSERT_TRUE(CharacterController::doorVictoryX);
    EXPECT_EQ(CharacterController::doorVictoryX(true), kFireDoorX);
    EXPECT_EQ(CharacterController::doorVictoryX(false), kIceDoorX);
    // Both start 0.4 off their door's x, at 19.6 and 25.4, each near enough to open the door. The
    // win must then bring them to within 0.02 of it in one second, well before the doors close at
    // 2.5 s.
    s.Put(s.fire, kFireDoorX - 0.4f);
    s.Put(s.ice, kIceDoorX + 0.4f);
    ASSERT_TRUE(s.run.StepUntil([&] { return s.gm->win; }, 10));
    s.Seconds(1.0);
    EXPECT_NEAR(s.gm->Pfire->transform().position().x, kFireDoorX, 0.02f);
    EXPECT_NEAR(s.gm->Pwater->transform().position().x, kIceDoorX, 0.02f);
}

// openVaF and openVaI tell who is present with a key, and openVa that both are. The steps raise
// and drop them one at a time before the pair meets at 34.4 and 35.6.
TEST(DoorTest, TheSharedDoorWinsWhenBothStandInItWithTheirKeys) {
    DoorLevel s;
    auto* shared = s.world.FindObjectOfType<openDoorVa>();
    ASSERT_NE(shared, nullptr);
    s.Put(s.fire, kSharedDoorX - 0.6f);
    s.Frames(10);
    EXPECT_TRUE(shared->openVaF);
    EXPECT_FALSE(openDoorVa::openVa);
    EXPECT_EQ(shared->shownEffect(), nullptr);
    // x 30 is far outside the door, so presence has to be given up even though the key is kept.
    s.Put(s.fire, kSharedDoorX - 5.0f);
    s.Frames(5);
    EXPECT_FALSE(shared->openVaF) << "leaving clears the presence flag";

    s.Put(s.ice, kSharedDoorX + 0.6f, false);
    s.Frames(10);
    EXPECT_FALSE(shared->openVaI) << "no key, no presence";
    // The same spot as before, now with the key. Only hasKey differs from the step above, so the
    // key alone decides presence.
    s.Put(s.ice, kSharedDoorX + 0.6f);
    s.Put(s.fire, kSharedDoorX - 0.6f);
    ASSERT_TRUE(s.run.StepUntil([&] { return s.gm->win; }, 10));
    EXPECT_TRUE(openDoorVa::openVa);
    ASSERT_NE(shared->shownEffect(), nullptr);
    // Keeps the pointer so that the check ten frames later can tell the same effect from a new one
    // put in its place.
    engine::GameObject* effect = shared->shownEffect();
    s.Frames(10);
    EXPECT_EQ(shared->shownEffect(), effect) << "the heart effect shows once";
    EXPECT_EQ(s.gm->victoryStarts(), 1);
}

// The false cases sit next to the rule: 5 ends in 5 but is not above 10, 10 is the limit itself,
// and 13 ends in 3 without being level 3.
TEST(DoorTest, RescueLevelsAreLevel3AndLevelsAbove10EndingIn5) {
    for (auto [level, rescue] :
         {std::pair{3, true}, std::pair{15, true}, std::pair{25, true}, std::pair{105, true},
          std::pair{5, false}, std::pair{10, false}, std::pair{13, false}, std::pair{1, false}}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(OpenDoor::IsRescueLevelNumber(level), rescue);
    }
    // The running level is the active scene's build index - 1.
    DoorLevel rescueLevel(3);
    EXPECT_TRUE(OpenDoor::isRescueLevel());
    EXPECT_TRUE(openDoorIce::isRescueLevel());
    EXPECT_EQ(rescueLevel.gm->levelIndex, 4);
}

TEST(DoorTest, ARescueLevelDoesNotSendTheCharactersBehindTheDoors) {
    // Runs the same win on a rescue level and on an ordinary one, so the level number is the only
    // difference between the two results.
    for (int level : {3, 5}) {
        SCOPED_TRACE(level);
        DoorLevel s(level);
        s.Put(s.fire, kFireDoorX);
        s.Put(s.ice, kIceDoorX);
        ASSERT_TRUE(s.run.StepUntil([&] { return s.gm->win; }, 10));
        auto* skin = s.gm->Pfire->GetComponent<engine::Renderer>();
        ASSERT_NE(skin, nullptr);
        // Taken after the win but before the doors close, so the comparison shows just what the
        // closing changes.
        const int before = skin->orderInLayer();
        // Just past the 2.5 s at which the doors close; the ASSERT below makes sure that the
        // closing is really over before the order is compared.
        s.Seconds(2.6);
        ASSERT_TRUE(OpenDoor::Instance->closingDone());
        if (level == 3)
            EXPECT_EQ(skin->orderInLayer(), before);
        else
            EXPECT_LT(skin->orderInLayer(), before) << "drawn behind the door";
    }
}

TEST(DoorTest, TheDoorsAreDressedInTheLevelsTheme) {
    DoorLevel s;
    auto* dress = OpenDoor::Instance->gameObject().GetComponent<game::DoorController>();
    ASSERT_NE(dress, nullptr);
    ASSERT_EQ(dress->listPartDoorSprite.size(), 4u);
    const auto looks = game::DoorController::DefaultLooks(game::DoorType::RED);
    // Theme 2 is looked up as looks[2], and part k of the door takes sprite k of that entry.
    dress->SetSpriteForPartDoor(2);
    for (std::size_t k = 0; k < dress->partDoorSpriteRender.size(); k++)
        EXPECT_EQ(dress->partDoorSpriteRender[k]->shape().fill, looks[2].sprites[k]) << k;
    // The mask has no sprite of its own in the looks: it takes sprite 1, the same as part 1, and
    // has to change along with it.
    EXPECT_EQ(dress->partDoorSpriteMask->shape().fill, looks[2].sprites[1]);
    // There is no entry 9, so the call must change nothing and the door keeps the fill of theme 2.
    dress->SetSpriteForPartDoor(9);
    EXPECT_EQ(dress->partDoorSpriteRender[0]->shape().fill, looks[2].sprites[0])
        << "a theme without an entry leaves the door as it is";
    EXPECT_NE(looks[0].sprites[2],
              game::DoorController::DefaultLooks(game::DoorType::BLUE)[0].sprites[2])
        << "the fire and the ice door differ";
}

// The glow has three stages: level 0 without the key, 1 while the door's own character carries it,
// and above 1 while the door is open.
TEST(DoorTest, ADoorLightsWhileItsCharacterCarriesItsKeyAndFlaresWhenItOpens) {
    DoorLevel s;
    auto* fireGlow = OpenDoor::Instance->gameObject().GetComponent<game::DoorGlow>();
    auto* iceGlow = openDoorIce::Instance->gameObject().GetComponent<game::DoorGlow>();
    ASSERT_NE(fireGlow, nullptr);
    ASSERT_NE(iceGlow, nullptr);
    // Both wait away from their doors without keys, so the glow has no reason to rise and must
    // stay at exactly 0.
    s.Put(s.fire, 10.0f, false);
    s.Put(s.ice, 5.0f, false);
    s.Frames(20);
    EXPECT_FALSE(fireGlow->lit());
    EXPECT_EQ(fireGlow->level, 0.0f);

    // Only the key is given and the character stays at x 10, which shows that the light depends on
    // carrying the key and not on being near.
    s.fire->hasKey = true;
    s.Frames(30);
    EXPECT_TRUE(fireGlow->lit());
    EXPECT_FLOAT_EQ(fireGlow->level, 1.0f);
    EXPECT_FALSE(iceGlow->lit()) << "the ice door waits for the ice girl's key";
    EXPECT_EQ(iceGlow->level, 0.0f);

    s.Put(s.fire, kFireDoorX);
    s.Frames(30);
    ASSERT_TRUE(OpenDoor::Instance->isOpen);
    EXPECT_GT(fireGlow->level, 1.0f) << "an open door flares";

    s.Put(s.fire, 10.0f);  // leaving with the key closes the door
    // Gives the door time to close and the glow time to sink from its flare back to exactly 1, not
    // to 0, as the key is still carried.
    s.Frames(40);
    ASSERT_FALSE(OpenDoor::Instance->isOpen);
    EXPECT_TRUE(fireGlow->lit());
    EXPECT_FLOAT_EQ(fireGlow->level, 1.0f) << "closed again, it glows for the key";
}

}  // namespace
