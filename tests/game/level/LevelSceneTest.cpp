// The level scene: a level map with the level run and the HUD, the map properties it reads,
// levels past the last map and broken maps (home, with the toast).
#include "game/level/LevelScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterController.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/elements/Cage.h"
#include "game/elements/DoorController.h"
#include "game/elements/OpenDoor.h"
#include "game/elements/openDoorIce.h"
#include "game/home/MainMenuManager.h"
#include "game/home/ToastMgr.h"
#include "game/level/GameManager.h"
#include "game/level/GamePlayCanvasController.h"
#include "game/level/LevelScenarioTestScene.h"
#include "support/CharacterTestRun.h"
#include "support/TempDir.h"
#include "support/ToastHomeScene.h"

namespace {

using game::GameManager;
using game::MainMenuManager;

using testing_support::ToastHomeScene;

// Runs levels as real scenes beside a small Home, so a test can follow a failed level back to it.
// Home has index 1 and level n has index n + 1, which puts the default level 4 at index 5.
class LevelSceneRun : public testing_support::CharacterTestRun {
public:
    LevelSceneRun() {
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        engine::Translator::Use({});  // toasts read as their keys
        // A static flag outlives the run that set it, so each run starts by clearing it.
        game::SceneMgr::isLoading = false;
        world.scenes().Add(1, "Home", ToastHomeScene);
    }
    // Loads the fixture map (or a map file) as the scene of `level`.
    void LoadFixture(const std::string& map, int level = 4) {
        LoadFile(level_test::LevelFixture(map), level);
    }
    void LoadFile(const std::filesystem::path& file, int level = 4) {
        // The path and level are copied into the builder because it runs later, when the scene
        // loads; `built` is reached through this run.
        world.scenes().Add(level + 1, "Level", [file, level, this](engine::World& w) {
            // Made before the level, so the transition is already in the scene if the build has to
            // leave for home.
            w.CreateObject("Transition").AddComponent<game::TransitionFX>();
            built = game::BuildLevelSceneFromFile(w, level, file);
        });
        world.LoadSceneNow(level + 1);
    }
    // Gives an empty string when no toast object exists, so a missing toast fails a text
    // comparison instead of crashing.
    std::string Toast() {
        auto* text = world.Find("ToastText");
        return text ? text->GetComponent<engine::Text>()->text : std::string();
    }

    // As a member it is in place before the constructor's body runs, and so before any map is
    // loaded.
    engine::LogCapture log;
    bool built = false;
};

TEST(LevelSceneTest, ALevelGetsItsRunItsHudAndTheMapsSettings) {
    LevelSceneRun s;
    s.LoadFixture("plain_run.tmj", 4);
    ASSERT_TRUE(s.built);
    s.Frames(3);
    GameManager* gm = GameManager::LiveInstance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->levelTheme, 3);
    EXPECT_FALSE(gm->fire) << "the map starts with the ice character";
    // This is the scene index, not the level number: level 4 gives 5.
    EXPECT_EQ(gm->levelIndex, 5);
    ASSERT_TRUE(gm->Pfire && gm->Pwater);
    auto* cam = gm->followCamera();
    ASSERT_NE(cam, nullptr);
    // The camera follows only the character in play, here the ice one because the map sets fire to
    // false.
    ASSERT_EQ(cam->targets.size(), 1u);
    EXPECT_EQ(cam->targets[0].get(), gm->Pwater.get());

    auto* hud = game::GamePlayCanvasController::LiveInstance();
    ASSERT_NE(hud, nullptr) << "the HUD is built with the level";
    ASSERT_TRUE(gm->keyFire && gm->keyIce) << "the run shows the HUD's key icons";
    EXPECT_FALSE(gm->keyFire->activeSelf());
    // The argument picks the character, as true does for fire elsewhere, and the call lights that
    // icon at once, with no frame stepped.
    gm->FindKey(true);
    EXPECT_TRUE(gm->keyFire->activeSelf());
    EXPECT_FALSE(gm->moveButtons.empty());

    for (auto* c :
         {game::CharacterController::Of(*gm->Pfire), game::CharacterController::Of(*gm->Pwater)})
        EXPECT_TRUE(c->posPet) << "a pet anchor for each character";
    EXPECT_FALSE(s.log.AnyContaining("designerNote")) << "other map properties are left alone";
}

TEST(LevelSceneTest, KnownMapPropertiesOfTheWrongKindKeepTheirDefaults) {
    LevelSceneRun s;
    s.LoadFixture("bad_props_run.tmj");
    // A known property of the wrong kind is logged and skipped, and the level is still built; an
    // unknown object type, by contrast, stops the build.
    ASSERT_TRUE(s.built);
    GameManager* gm = GameManager::LiveInstance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->levelTheme, 0);
    EXPECT_TRUE(gm->fire);
    EXPECT_TRUE(s.log.AnyContaining("levelTheme must be an int from 0 to 3"));
    EXPECT_TRUE(s.log.AnyContaining("fire must be a bool"));
}

TEST(LevelSceneTest, ALevelPastTheLastMapGoesHomeWithTheComingSoonToastAsAPlainArrival) {
    LevelSceneRun s;
    // Play pressed at home after the last shipped level was won (and paid).
    MainMenuManager::isHome = false;
    // Left over from the win on purpose: the checks at the end can only show that the flags and
    // the gold are cleared if they were set before.
    MainMenuManager::isWin = MainMenuManager::isChooseLevelSelected = true;
    MainMenuManager::collectedWinGold = 500;
    // Registered by hand because BuildLevelScene must look for the map itself; LoadFile would hand
    // it a path. The index keeps to the n + 1 rule.
    s.world.scenes().Add(1000, "Level999", [](engine::World& w) {
        w.CreateObject("Transition").AddComponent<game::TransitionFX>();
        game::BuildLevelScene(w, 999);
    });
    EXPECT_FALSE(game::FindLevelMap(999));
    s.world.LoadSceneNow(1000);
    EXPECT_EQ(GameManager::LiveInstance(), nullptr);
    // The way home takes some frames, so the scene is stepped for up to 120 of them, or 2 seconds,
    // until Home is active.
    ASSERT_TRUE(s.run.StepUntil([&] { return s.world.activeSceneIndex() == 1; }, 120));
    s.Frames(2);
    EXPECT_EQ(s.Toast(), "Comming Soon");
    // Home shows no result and pays nothing again.
    EXPECT_TRUE(MainMenuManager::isHome);
    EXPECT_FALSE(MainMenuManager::isWin || MainMenuManager::isChooseLevelSelected);
    EXPECT_EQ(MainMenuManager::collectedWinGold, 0);
}

TEST(LevelSceneTest, ABrokenMapBuildsNothingAndGoesHomeWithItsErrorsInTheLog) {
    LevelSceneRun s;
    testing_support::TempDir dir;
    // Two separate mistakes, an unknown type and a cage with no skinID. Both must show up in the
    // log, so loading may not stop at the first.
    s.LoadFile(level_test::MapWith(
        dir, nlohmann::json::array(
                 {{{"name", "mystery"}, {"type", "Teleporter"}, {"x", 300}, {"y", 384}},
                  {{"name", "cage"}, {"type", "Cage"}, {"x", 640}, {"y", 384}}})));
    EXPECT_FALSE(s.built);
    EXPECT_EQ(GameManager::LiveInstance(), nullptr);
    EXPECT_EQ(s.world.FindWithTag("Player"), nullptr) << "never a half-built level";
    EXPECT_TRUE(s.log.AnyContaining("Teleporter"));
    EXPECT_TRUE(s.log.AnyContaining("skinID"));
    ASSERT_TRUE(s.run.StepUntil([&] { return s.world.activeSceneIndex() == 1; }, 120));
    s.Frames(2);
    // No translations are loaded, so the toast shows its key and this text must match that key
    // letter for letter.
    EXPECT_EQ(s.Toast(), "Comming Soon");
}

TEST(LevelSceneTest, TheLevelMapNamesHaveThreeDigits) {
    EXPECT_EQ(game::LevelMapName(7), "levels/level_007");
    EXPECT_EQ(game::LevelMapName(120), "levels/level_120");
    // Level 0 has no map, just like a number past the last one.
    EXPECT_FALSE(game::FindLevelMap(0));
}

TEST(LevelSceneTest, DoorsAreDressedInTheMapsThemeAndTheCageKeysFlyFromTheHud) {
    {
        // The block ends this run before the cage run starts, so the live instances of two worlds
        // never exist side by side.
        LevelSceneRun s;
        s.LoadFixture("doors.tmj");
        ASSERT_TRUE(s.built);
        auto* dress = game::OpenDoor::Instance->gameObject().GetComponent<game::DoorController>();
        ASSERT_NE(dress, nullptr);
        const auto looks = game::DoorController::DefaultLooks(game::DoorType::RED);
        // The first index is the theme and the second the door part, so part 2 must wear the RED
        // look of theme 2.
        EXPECT_EQ(dress->partDoorSpriteRender[2]->shape().fill, looks[2].sprites[2])
            << "the map's levelTheme 2";
    }
    LevelSceneRun s;
    s.LoadFixture("cage.tmj", 3);
    ASSERT_TRUE(s.built);
    s.Frames(3);
    GameManager* gm = GameManager::LiveInstance();
    auto* cage = s.world.FindObjectOfType<game::Cage>();
    ASSERT_TRUE(gm && cage && game::GamePlayCanvasController::LiveInstance());
    for (engine::GameObject* o : {gm->Pfire.get(), gm->Pwater.get()}) {
        auto* c = game::CharacterController::Of(*o);
        // The keys are handed over directly, with no pickup walk, and the two stand half a unit to
        // each side of x 20, inside the cage together.
        c->hasKey = true;
        level_test::LevelScene::Place(*c, {o == gm->Pfire.get() ? 19.5f : 20.5f, -12.0f});
    }
    ASSERT_TRUE(s.run.StepUntil([&] { return cage->haveMoveKeyFire && cage->haveMoveKeyIce; }, 10));
    EXPECT_FALSE(cage->fireKey->activeSelf()) << "the key is still flying from the HUD";
    // The ice character's next step in the cage finds both keys sent: the win does not wait
    // for the flights; the keys land in their locks a moment later.
    ASSERT_TRUE(s.run.StepUntil([&] { return gm->win; }, 10));
    // Up to 180 frames, 3 seconds, for the flights. Each lock's key object stays inactive until
    // its flying key lands, so both being active means both arrived.
    ASSERT_TRUE(s.run.StepUntil(
        [&] { return cage->fireKey->activeSelf() && cage->waterKey->activeSelf(); }, 180))
        << "both keys arrived";
    // Winning by the cage records its skin as the new one.
    EXPECT_EQ(game::GameConfig::NewSkinID(), 7);
    EXPECT_TRUE(cage->haveOpen);
}

}  // namespace
