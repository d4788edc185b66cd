// The fixture level drawn offscreen mid-run, both characters in different skins, saved as a
// picture (to FROSTFIRE_LEVEL_SHOTS when set, else a temporary folder) and checked for the
// things a player must see: the characters and the pools.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "game/level/LevelScenarioTestScene.h"
#include "game/skins/MixSkinManager.h"
#include "support/TempDir.h"

namespace {

using level_test::LevelScene;

TEST(LevelScenarioScreenshotTest, TheLevelMidRunReadsInAPicture) {
    std::string error;
    auto backend = engine::SdlBackend::CreateOffscreen(1280, 720, &error);
    ASSERT_TRUE(backend) << error;
    LevelScene s;
    ASSERT_TRUE(s.level.ok());
    engine::RenderSystem render(s.world, *backend);

    bool fireControlled = false;
    game::CharacterController::isFireControlled = [&] { return fireControlled; };
    LevelScene::Place(s.Fire(), {16.0f, -12.0f});
    LevelScene::Place(s.Ice(), {9.5f, -12.0f});
    s.Frames(5);
    s.Hold("Horizontal", 1.0f, 24);  // the ice girl runs into the water (safe for her)
    s.Frames(24);
    fireControlled = true;
    s.Hold("Horizontal", 1.0f, 40);  // the fire boy runs toward the lava
    s.Frames(22);
    ASSERT_FALSE(s.Fire().isDead || s.Ice().isDead);

    render.Render();
    const auto pixels = backend->ReadPixels();
    auto* camera = s.level.camera->GetComponent<engine::Camera>();
    auto at = [&](glm::vec2 world) {
        const glm::vec2 p = camera->WorldToScreen(world);
        if (p.x < 0 || p.y < 0 || p.x >= 1280 || p.y >= 720) {
            ADD_FAILURE() << "(" << world.x << ", " << world.y << ") is out of the picture";
            return std::array<int, 3>{0, 0, 0};
        }
        const std::size_t i =
            (static_cast<std::size_t>(p.y) * 1280 + static_cast<std::size_t>(p.x)) * 4;
        return std::array<int, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    const auto background = at(s.level.camera->transform().position() + glm::vec2{0.0f, 4.5f});
    auto differs = [&](glm::vec2 world) {
        const auto c = at(world);
        return std::abs(c[0] - background[0]) + std::abs(c[1] - background[1]) +
                   std::abs(c[2] - background[2]) >
               60;
    };
    const glm::vec2 fire = s.level.fire->transform().position();
    const glm::vec2 ice = s.level.ice->transform().position();
    // A character covers most of a column through its body.
    auto drawnAt = [&](glm::vec2 feet) {
        int hits = 0;
        for (int i = 0; i < 10; ++i)
            hits += differs(feet + glm::vec2{0.0f, 0.3f + 0.1f * static_cast<float>(i)});
        return hits >= 6;
    };
    EXPECT_TRUE(drawnAt(fire)) << "the fire boy is drawn";
    EXPECT_TRUE(drawnAt(ice)) << "the ice girl is drawn";
    EXPECT_TRUE(differs({27.5f, -11.75f})) << "the tar pool is drawn";
    EXPECT_TRUE(differs({10.0f, -13.0f})) << "the floor is drawn";

    const char* shots = std::getenv("FROSTFIRE_LEVEL_SHOTS");
    testing_support::TempDir tmp;
    const std::filesystem::path dir = shots ? std::filesystem::path(shots) : tmp.path();
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(backend->SavePng(dir / "pools_and_platforms.png", &error)) << error;
}

}  // namespace
