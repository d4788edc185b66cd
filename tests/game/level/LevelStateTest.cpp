// What a level run leaves in static fields: LevelState::Reset clears all of it and nothing the
// home scene reads, and the level run calls it when its scene goes, so the next level starts
// clean with its hooks on its own objects.
#include "game/level/LevelState.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/characters/CharacterController.h"
#include "game/characters/PlayerAnimationController.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/elements/ControllRope3.h"
#include "game/elements/OpenDoor.h"
#include "game/elements/controllerRope.h"
#include "game/elements/openDoorIce.h"
#include "game/elements/openDoorVa.h"
#include "game/elements/xich.h"
#include "game/home/MainMenuManager.h"
#include "game/home/UIManager.h"
#include "game/level/GameManager.h"
#include "game/level/GamePlayCanvasController.h"
#include "game/level/LevelScenarioTestScene.h"
#include "game/level/LevelScene.h"
#include "support/CharacterTestRun.h"
#include "support/TempDir.h"

namespace {

using game::CharacterController;
using game::GamePlayCanvasController;
using game::MainMenuManager;
using game::OpenDoor;
using game::openDoorIce;
using game::openDoorVa;
using game::PlayerAnimationController;

// One static a level run writes: how a run leaves it, and whether it reads its default.
struct LevelStatic {
    // Printed with a failed check, so the failure says which static was left behind.
    std::string name;
    // Writes a value that differs from the default; the test checks this with clean right
    // afterwards.
    std::function<void()> dirty;
    // Reads the static itself at the time of the call, so one row can be asked both before and
    // after a reset.
    std::function<bool()> clean;
};

// The type_identity_t keeps bound out of template deduction: F comes from hook alone, and the
// lambda in a row converts to that hook's type. With a plain F the two arguments would deduce
// different types and the call would not compile. The row keeps a reference to the hook, which is
// fine because a static outlives it, and a copy of bound.
template <class F>
LevelStatic Hook(std::string name, F& hook, std::type_identity_t<F> bound) {
    return {std::move(name), [&hook, bound] { hook = bound; }, [&hook] { return !hook; }};
}

// Fits flags whose default is false; a flag that defaults to true would need its own row with the
// two lambdas swapped round.
LevelStatic Flag(std::string name, bool& flag) {
    return {std::move(name), [&flag] { flag = true; }, [&flag] { return !flag; }};
}

// A null live pointer makes dirty leave the handle empty, so a row built that way still counts as
// clean. Pass a live object wherever dirty will be called; clean alone works without one.
template <class T>
LevelStatic Handle(std::string name, engine::Ref<T>& handle, T* live) {
    return {std::move(name), [&handle, live] { handle = live; }, [&handle] { return !handle; }};
}

// Every one of them; the door handles are pointed at the given doors.
std::vector<LevelStatic> LevelStatics(OpenDoor* fireDoor = nullptr,
                                      openDoorIce* iceDoor = nullptr) {
    using C = CharacterController;
    // The values the hooks return are arbitrary, since a row looks just at whether its hook is
    // bound. A float has no helper, so useMagnet spells out both lambdas and counts 0 as clean. A
    // new static written by a level run needs a row here, or neither the reset test nor the two
    // teardown tests will notice it.
    return {
        Hook("isFireControlled", C::isFireControlled, [] { return false; }),
        Hook("resetCameraSmooth", C::resetCameraSmooth, [] {}),
        Hook("releaseControls", C::releaseControls, [] {}),
        Hook("levelDie", C::levelDie, [] {}),
        Hook("takeEffect", C::takeEffect,
             [](game::EffectKind, glm::vec2) -> engine::GameObject* { return nullptr; }),
        Hook("returnEffect", C::returnEffect, [](engine::GameObject&, float) {}),
        Hook("isMeltingIce", C::isMeltingIce, [](const engine::GameObject&) { return true; }),
        Hook("doorVictoryX", C::doorVictoryX, [](bool) -> std::optional<float> { return 1.0f; }),
        Hook("magnetTime", PlayerAnimationController::magnetTime, [] { return 9.0f; }),
        {"useMagnet", [] { GamePlayCanvasController::useMagnet = 42.0f; },
         [] { return GamePlayCanvasController::useMagnet == 0.0f; }},
        Flag("openFire", OpenDoor::openFire),
        Flag("openIce", openDoorIce::openIce),
        Flag("openVa", openDoorVa::openVa),
        Handle("OpenDoor::Instance", OpenDoor::Instance, fireDoor),
        Handle("openDoorIce::Instance", openDoorIce::Instance, iceDoor),
        Flag("controllerRope::down", game::controllerRope::down),
        Flag("controllerRope::down1", game::controllerRope::down1),
        Flag("controllerRope::down2", game::controllerRope::down2),
        Flag("controllerRope::down3", game::controllerRope::down3),
        Flag("ControllRope3::down", game::ControllRope3::down),
        Flag("ControllRope3::down1", game::ControllRope3::down1),
        Flag("ControllRope3::down2", game::ControllRope3::down2),
        Flag("ControllRope3::down3", game::ControllRope3::down3),
        Flag("xich::len", game::xich::len),
    };
}

// Builds the table without doors because it calls clean and never dirty. EXPECT rather than ASSERT
// lets the loop go on, so one run reports all the statics left behind.
void ExpectAllClean(const char* when) {
    for (const LevelStatic& s : LevelStatics())
        EXPECT_TRUE(s.clean()) << s.name << " " << when;
}

// Sets each static in the table, sets the home scene's values next to them, resets once, and then
// expects the first group at its defaults and the second untouched.
TEST(LevelStateTest, ResetClearsEveryLevelStaticAndNothingTheHomeSceneReads) {
    testing_support::CharacterTestRun run;
    auto& fireDoor = run.world.CreateObject("FireDoor").AddComponent<OpenDoor>();
    auto& iceDoor = run.world.CreateObject("IceDoor").AddComponent<openDoorIce>();
    // Comes after the doors are made, so anything their creation wrote is wiped as well and the
    // rows start from a known state.
    game::LevelState::Reset();
    // The handle rows need these real doors; with the null defaults their dirty step would change
    // nothing and the check in the loop below would fail.
    const std::vector<LevelStatic> statics = LevelStatics(&fireDoor, &iceDoor);
    for (const LevelStatic& s : statics) {
        s.dirty();
        // Guards the table itself: a row whose dirty step had no effect would pass after the reset
        // and prove nothing.
        EXPECT_FALSE(s.clean()) << s.name << " is not set by its row";
    }

    // How the run ended, the scene change under way and the start-up's hooks.
    MainMenuManager::isWin = MainMenuManager::isHome = MainMenuManager::isWordComplete = true;
    MainMenuManager::isChooseLevelSelected = true;
    // Any amount other than 0 works, since 0 is the value the test puts back at the end.
    MainMenuManager::collectedWinGold = 120;
    game::SceneMgr::isLoading = true;
    game::TransitionFX::fadeDone = true;
    std::string played;
    // Captures the local string by reference, so the hook must be unbound before this test
    // returns.
    game::UIManager::playSound = [&](std::string_view sound) { played = sound; };

    game::LevelState::Reset();
    for (const LevelStatic& s : statics)
        EXPECT_TRUE(s.clean()) << s.name;
    EXPECT_TRUE(MainMenuManager::isWin && MainMenuManager::isHome &&
                MainMenuManager::isWordComplete && MainMenuManager::isChooseLevelSelected);
    EXPECT_EQ(MainMenuManager::collectedWinGold, 120);
    EXPECT_TRUE(game::SceneMgr::isLoading);
    EXPECT_TRUE(game::TransitionFX::fadeDone);
    // The next line calls the hook, so the test stops here if the reset emptied it.
    ASSERT_TRUE(game::UIManager::playSound);
    // Calling through it shows that the same hook is still bound: "Click" has to arrive in the
    // local string.
    game::UIManager::playSound("Click");
    EXPECT_EQ(played, "Click");

    // LevelState::Reset leaves these alone, as just checked, so they are put back by hand or later
    // tests in the same process would start with a won run.
    MainMenuManager::isWin = MainMenuManager::isHome = MainMenuManager::isWordComplete = false;
    MainMenuManager::isChooseLevelSelected = false;
    MainMenuManager::collectedWinGold = 0;
    game::SceneMgr::isLoading = false;
    game::TransitionFX::fadeDone = false;
    // Drops the lambda that refers to the local string before that string goes out of scope.
    game::UIManager::playSound = nullptr;
}

// Level 4 is the fixture doors.tmj (fire door at x 20, ice door at x 25); level 5 the plain run
// with its doors at x 10 and 12; the home scene has the transition only.
class TwoLevels : public testing_support::CharacterTestRun {
public:
    TwoLevels() {
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        // A reset does not touch this flag, so a value left by an earlier test is cleared here.
        game::SceneMgr::isLoading = false;
        // Home takes scene 1 and a level takes its number plus one, so level 4 is scene 5 and
        // level 5 is scene 6.
        world.scenes().Add(1, "Home", [](engine::World& w) {
            w.CreateObject("Transition").AddComponent<game::TransitionFX>();
        });
        AddLevel(4, level_test::LevelFixture("doors.tmj"));
        // The map counts in pixels, 32 to a world unit: 320 / 32 gives x 10 for the fire door and
        // 384 / 32 gives x 12 for the ice door. Both differ from the fixture's 20 and 25, so a
        // handle or hook still on the old level gives a wrong number.
        AddLevel(5, level_test::MapWith(dir, {{{"type", "FireDoor"}, {"x", 320}, {"y", 384}},
                                              {{"type", "IceDoor"}, {"x", 384}, {"y", 384}}}));
    }
    // The win and its gold survive the level's reset on purpose. Clearing them in the destructor
    // also covers a test that leaves early through a failed ASSERT.
    ~TwoLevels() {
        MainMenuManager::isWin = false;
        MainMenuManager::collectedWinGold = 0;
    }

    // Returns void because the ASSERT macros need it; a fatal failure here ends Play, not the test
    // that called it.
    void Play(int level) {
        world.LoadSceneNow(level + 1);
        Frames(3);
        ASSERT_TRUE(built) << "level " << level;
        ASSERT_NE(game::GameManager::LiveInstance(), nullptr);
    }

    // Written by the scene builder while LoadSceneNow runs, and read by Play to tell a failed
    // build from a missing manager.
    bool built = false;

private:
    // The builder runs later, when the scene is loaded, so it copies level and map instead of
    // referring to the parameters. It also holds this, which means the object must stay where it
    // was constructed.
    void AddLevel(int level, std::filesystem::path map) {
        world.scenes().Add(level + 1, "Level" + std::to_string(level),
                           [this, level, map](engine::World& w) {
                               w.CreateObject("Transition").AddComponent<game::TransitionFX>();
                               built = game::BuildLevelSceneFromFile(w, level, map);
                           });
    }

    // Has to live as long as the fixture, because level 5's map is read when its scene loads and
    // not when it is registered.
    testing_support::TempDir dir;
};

// Plays level 4, goes home as a winner, then plays level 5. The visit home shows that the statics
// were cleared, and level 5 shows that they were bound again to the new objects.
TEST(LevelStateTest, LeavingALevelClearsWhatItLeftAndTheNextLevelStartsOnItsOwnObjects) {
    TwoLevels s;
    s.Play(4);
    ASSERT_TRUE(OpenDoor::Instance && openDoorIce::Instance);
    ASSERT_TRUE(CharacterController::doorVictoryX);
    // The argument true asks for the fire door and false for the ice door. The result is an
    // optional, so an empty one fails the comparison too.
    EXPECT_EQ(CharacterController::doorVictoryX(true), 20.0f);
    ASSERT_TRUE(PlayerAnimationController::magnetTime) << "the HUD binds the magnet time";
    // Set before the magnet is activated, so that the countdown starts from these 30 seconds.
    game::GameConfig::SetMagnetTime(30.0f);
    GamePlayCanvasController::LiveInstance()->ActiveMagnet(true);
    EXPECT_FLOAT_EQ(PlayerAnimationController::MagnetTimeLeft(), 30.0f)
        << "the characters see the HUD's magnet countdown";

    // Both characters are in their doors (and in the shared one) as the level goes home won.
    OpenDoor::openFire = openDoorIce::openIce = openDoorVa::openVa = true;
    MainMenuManager::isWin = true;
    MainMenuManager::collectedWinGold = 120;
    // Scene 1 is home; replacing the level's scene is what triggers the reset, and the test makes
    // no call to it.
    s.world.LoadSceneNow(1);
    EXPECT_EQ(game::GameManager::LiveInstance(), nullptr);
    ExpectAllClean("at home");
    EXPECT_TRUE(MainMenuManager::isWin) << "the home scene still learns how the run ended";
    EXPECT_EQ(MainMenuManager::collectedWinGold, 120);

    s.Play(5);
    EXPECT_FALSE(OpenDoor::openFire || openDoorIce::openIce || openDoorVa::openVa);
    ASSERT_TRUE(OpenDoor::Instance && openDoorIce::Instance);
    // A handle left on level 4's door would not give 10, as that door stands at 20.
    EXPECT_EQ(OpenDoor::Instance->GetVictoryPos().x, 10.0f) << "the new level's fire door";
    EXPECT_EQ(CharacterController::doorVictoryX(true), 10.0f);
    EXPECT_EQ(CharacterController::doorVictoryX(false), 12.0f);
    game::GameManager* run = game::GameManager::LiveInstance();
    // Flipping the flag first means a hook that returns a constant, or one tied to the earlier
    // run, cannot be relied on to match; it has to read this manager.
    run->fire = !run->fire;
    ASSERT_TRUE(CharacterController::isFireControlled);
    EXPECT_EQ(CharacterController::isFireControlled(), run->fire) << "the new run's flag";
    ASSERT_TRUE(PlayerAnimationController::magnetTime);
    EXPECT_FLOAT_EQ(PlayerAnimationController::MagnetTimeLeft(),
                    GamePlayCanvasController::useMagnet);
}

// Here no other scene is loaded: the world is destroyed with the level still in it, and that alone
// has to clear the statics.
TEST(LevelStateTest, AWorldEndingMidLevelClearsItToo) {
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    testing_support::CharacterTestRun run;
    {
        // The inner block decides when this world ends, which must be before the final check.
        engine::World level;
        ASSERT_TRUE(game::BuildLevelSceneFromFile(level, 4, level_test::LevelFixture("doors.tmj")));
        // No frame has run yet, so building the scene must be enough to bind these.
        ASSERT_TRUE(OpenDoor::Instance && CharacterController::isFireControlled &&
                    PlayerAnimationController::magnetTime);
        // Moves these away from their defaults; otherwise the check after the block would hold for
        // them even without a reset.
        OpenDoor::openFire = openDoorIce::openIce = true;
        GamePlayCanvasController::useMagnet = 12.0f;
    }
    // The rows refer to statics and not to the level's objects, so they can still be read once the
    // world is gone.
    ExpectAllClean("after the level's world ended");
}

}  // namespace
