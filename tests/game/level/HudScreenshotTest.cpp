// The level HUD drawn offscreen over a fixture level: the game page (with the first level's
// tutorial hint), the pause page and the revive offer, saved as pictures (to
// FROSTFIRE_HUD_SHOTS when set, else a temporary folder) and checked for what a player must
// see; and every HUD text in the language table.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameConfig.h"
#include "game/home/UIManager.h"
#include "game/level/GameManager.h"
#include "game/level/GamePlayCanvasController.h"
#include "game/level/LevelHud.h"
#include "game/level/LevelScenarioTestScene.h"
#include "game/localisation/CustomLocalization.h"
#include "support/SavedProfile.h"
#include "support/TempDir.h"

namespace {

using level_test::LevelScene;

// Builds a fixture level with its HUD, renders it into an offscreen 1280 x 720 backend and judges
// the result by the colour of single pixels. A drawing test calls Build first, drives the HUD
// through the controller that Build stores in hud, lets frames pass, then takes a Shot. The pixels
// Shot returns are sampled by At, mostly at points that CentreOf finds from an object's name. The
// checks are loose colour bounds, not comparisons with stored pictures, and the language table
// test at the end uses neither the fixture nor a renderer.
class HudScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend = engine::SdlBackend::CreateOffscreen(kW, kH, &error);
        ASSERT_TRUE(backend) << error;
        ASSERT_TRUE(s.level.ok());
        render = std::make_unique<engine::RenderSystem>(s.world, *backend);
        ui = std::make_unique<engine::UiSystem>(s.world);
        const char* shots = std::getenv("FROSTFIRE_HUD_SHOTS");
        // The variable is used as a path as it stands, and create_directories then makes missing
        // parents and accepts a folder that already exists.
        dir = shots ? std::filesystem::path(shots) : tmp.path();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The render system was built on s.world and the backend, and the UI system on s.world, so
        // both go while these are still alive.
        ui.reset();
        render.reset();
    }

    // The profile values are set before the HUD is built, since the level number is read back from
    // the profile in the BuildLevelHud call. The tutorial runs as level 1, the other pictures as
    // level 12.
    void Build(bool tutorial) {
        game::GameConfig::SetCurrentLevel(tutorial ? 1 : 12);
        game::GameConfig::SetGold(1500000.0f);
        game::GameConfig::SetHeart(3.0f);
        game::GameConfig::SetMagnetTime(65.0f);
        game::GameConfig::SetUseSoundFX(false);
        s.world.BeginBuild();
        s.world.CreateObject("GameManager").AddComponent<game::GameManager>();
        game::BuildLevelHud(
            s.world, {.level = game::GameConfig::CurrentLevel(), .firstLevelTutorial = tutorial});
        s.world.EndBuild();
        // The two frames run before the controller is fetched and used.
        s.Frames(2);
        hud = game::GamePlayCanvasController::LiveInstance();
        ASSERT_NE(hud, nullptr);
        hud->SpawnLetterSlot({{0, 'F'}, {1, 'R'}, {2, 'O'}, {3, 'S'}, {4, 'T'}});
        // Finding the fire key makes its gem appear on the HUD, which the game page picture checks
        // at KeyFire.
        game::GameManager::LiveInstance()->FindKey(true);
    }

    // The colour at a canvas point (1920 x 1080 layout, y up).
    std::array<int, 3> At(const std::vector<std::uint8_t>& pixels, glm::vec2 canvas) const {
        // One scale serves both axes because the two sizes are both 16:9. Canvas (960, 540)
        // becomes column 640 and row 720 - 360 = 360, so the index is (360 * 1280 + 640) * 4 =
        // 1845760. Nothing is clamped: x must be at least 0 and below 1920, y above 0 and at most
        // 1080.
        const float scale = static_cast<float>(kW) / 1920.0f;
        const int x = static_cast<int>(canvas.x * scale);
        const int y = static_cast<int>(static_cast<float>(kH) - canvas.y * scale);
        const std::size_t i = (static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Sum of the three channel differences, from 0 for equal colours to 765 for black against
    // white. {200, 40, 40} against {60, 60, 60} gives 140 + 20 + 20 = 180.
    static int Distance(std::array<int, 3> a, std::array<int, 3> b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
    glm::vec2 CentreOf(const char* name) const {
        for (const auto& o : s.world.objects())
            if (o->name() == name)
                return engine::RectTransform::PlacementOf(*o).canvasRect().center();
        // ASSERT macros need a function that returns void, so a missing name is recorded as a
        // failure here and the caller goes on with a default point.
        ADD_FAILURE() << "no " << name;
        return {};
    }
    // A failed save only marks the test as failed; the pixels are still returned for the colour
    // checks.
    std::vector<std::uint8_t> Shot(const std::string& file) {
        render->Render();
        std::string error;
        EXPECT_TRUE(backend->SavePng(dir / file, &error)) << error;
        return backend->ReadPixels();
    }

    static constexpr int kW = 1280;
    static constexpr int kH = 720;
    LevelScene s;
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::UiSystem> ui;
    testing_support::TempDir tmp;
    std::filesystem::path dir;
    game::GamePlayCanvasController* hud = nullptr;
};

TEST_F(HudScreenshotTest, GamePausePagesAndReviveOfferReadInPictures) {
    Build(false);
    const auto game = Shot("hud_game.png");
    // The things a player reads on the game page stand out from the level behind them.
    const auto heart = At(game, CentreOf("HeartIcon") + glm::vec2{-30, 0});
    EXPECT_GT(heart[0], 180) << "the heart is red";
    EXPECT_LT(heart[1], 120);
    const auto gem = At(game, CentreOf("KeyFire"));
    EXPECT_GT(gem[0], 180) << "the found fire key shows";
    const auto pause = At(game, CentreOf("PauseButton"));
    // The second sample lies 120 canvas units left of and below the button's centre, where the
    // level shows instead of the button.
    EXPECT_GT(Distance(pause, At(game, CentreOf("PauseButton") + glm::vec2{-120, -120})), 60);

    hud->PauseBtnClick();
    // Gives the card time to pop in before the picture is taken.
    s.Frames(20);
    const auto paused = Shot("hud_pause.png");
    EXPECT_GT(Distance(At(paused, {960, 540}), At(game, {960, 540})), 30) << "the pause card";
    // Sound effects are off: its check mark shows the dark box, music's the green mark.
    const auto musicCheck = At(paused, CentreOf("MusicButton") + glm::vec2{232, 0});
    // The same offset from both buttons hits their check boxes, so the two samples differ only by
    // the state of the switch.
    const auto soundCheck = At(paused, CentreOf("SoundFXButton") + glm::vec2{232, 0});
    EXPECT_GT(musicCheck[1], 150);
    EXPECT_GT(Distance(musicCheck, soundCheck), 100);

    hud->ResumeBtnClick();
    s.Frames(20);
    // Opened directly, with no character dying first.
    hud->ShowRevivePanel();
    s.Frames(30);
    const auto revive = Shot("hud_revive.png");
    const auto reviveButton = At(revive, CentreOf("ReviveAdsButton") + glm::vec2{-200, 0});
    EXPECT_GT(reviveButton[1], 150) << "the green revive button";
}

TEST_F(HudScreenshotTest, AHeartFliesFromThePickupOnScreenToTheHeartIcon) {
    Build(false);
    auto* camera = s.level.camera->GetComponent<engine::Camera>();
    const glm::vec2 pickup = s.level.fire->transform().position() + glm::vec2{1.5f, 1.0f};
    hud->SetPosHeart(pickup);
    // No frame runs between the call and this picture, so the icon is still at its starting point.
    const auto start = Shot("hud_heart_start.png");
    // The icon starts over the pickup: the camera's pixel there is the heart's red.
    const glm::vec2 px = camera->WorldToScreen(pickup) + glm::vec2{-14.0f, 0.0f};
    // WorldToScreen already gives picture pixels with y down, so the row is used without the flip
    // that At makes.
    const std::size_t i =
        (static_cast<std::size_t>(px.y) * kW + static_cast<std::size_t>(px.x)) * 4;
    EXPECT_GT(start[i], 180);
    EXPECT_LT(start[i + 1], 110);
    s.Seconds(0.4);
    Shot("hud_heart_flying.png");
    // Brings the total to 0.6 s, by which time the icon must be hidden; the picture above catches
    // it at 0.4 s.
    s.Seconds(0.2);
    for (const auto& r : hud->listObjFake) {
        if (r && r->name() == "HeartFake") {
            EXPECT_FALSE(r->activeSelf()) << "landed and hidden";
        }
    }
}

TEST_F(HudScreenshotTest, TheFirstLevelShowsItsFirstHint) {
    Build(true);
    const auto pixels = Shot("hud_tutorial.png");
    // Samples the plate 400 units left of its centre. Yellow means high red and green with low
    // blue.
    const auto hint = At(pixels, CentreOf("Hint0") + glm::vec2{-400, 0});
    EXPECT_GT(hint[0], 200) << "the yellow hint plate";
    EXPECT_GT(hint[1], 150);
    EXPECT_LT(hint[2], 120);
}

TEST(HudTextsTest, EveryHudTextIsInTheLanguageTable) {
    testing_support::SavedProfile profile;
    // The table is static state, so it is reset before the content root changes and again at the
    // end, to keep the last language from reaching other tests.
    game::CustomLocalization::ResetForTests();
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    for (const char* language : {"English", "Portuguese", "VietNamese"}) {
        game::CustomLocalization::SetLanguage(language);
        for (std::string_view key : game::LevelHudTextKeys())
            EXPECT_FALSE(game::CustomLocalization::Get(key).empty()) << language << ": " << key;
    }
    game::CustomLocalization::ResetForTests();
    engine::Content::ClearRoot();
}

}  // namespace
