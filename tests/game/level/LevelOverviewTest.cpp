// The level camera's overview in a real level scene: the HUD's view button zooms the camera
// out inside the map's canvas, the camera joystick pans the free point up to its margins while
// nobody moves, the same button brings the camera back to the active character; a swap, a
// death, a map without a size and a HUD without a level camera. The game page with the
// overview on is drawn offscreen (to FROSTFIRE_HUD_SHOTS when set, else a temporary folder).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/CharacterController.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/elements/CameraController.h"
#include "game/level/GameManager.h"
#include "game/level/LevelHud.h"
#include "game/level/LevelOverview.h"
#include "game/level/LevelScenarioTestScene.h"
#include "game/level/LevelScene.h"
#include "support/CharacterTestRun.h"
#include "support/TempDir.h"

namespace {

using game::CharacterController;
using game::GameManager;

// The object of that name, active or not.
engine::GameObject* FindAny(const engine::World& world, std::string_view name) {
    for (const auto& o : world.objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

// A shipped level (or a map file) built by the level scene, with a UI that takes pointers.
class OverviewRun : public testing_support::CharacterTestRun {
public:
    explicit OverviewRun(int level, std::filesystem::path map = {}) {
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        game::SceneMgr::isLoading = false;
        world.scenes().Add(level + 1, "Level", [level, map](engine::World& w) {
            w.CreateObject("Transition").AddComponent<game::TransitionFX>();
            if (map.empty())
                game::BuildLevelScene(w, level);
            else
                game::BuildLevelSceneFromFile(w, level, map);
        });
        world.LoadSceneNow(level + 1);
        Frames(3);
        gm = GameManager::LiveInstance();
        controller = world.FindObjectOfType<game::CameraController>();
        overview = world.FindObjectOfType<game::LevelOverview>();
        if (controller) {
            camera = controller->camera.get();
            follow = controller->follow.get();
        }
    }

    bool ready() const { return gm && controller && overview && camera && follow; }
    engine::GameObject& Named(const char* name) {
        if (engine::GameObject* o = FindAny(world, name)) return *o;
        ADD_FAILURE() << "no " << name;
        return world.CreateObject("missing");
    }
    glm::vec2 ScreenCentre(const char* name) {
        return Named(name).GetComponent<engine::RectTransform>()->screenRect().center();
    }
    void Click(const char* name) {
        ui.Tap(ScreenCentre(name));
        Frames(1);
    }
    engine::GameObject* FollowTarget() const {
        return follow->targets.empty() ? nullptr : follow->targets.front().get();
    }
    glm::vec2 FreePoint() const { return controller->go->transform().position(); }
    float JumpAlpha() { return Named("JumpButton").GetComponent<engine::CanvasGroup>()->alpha; }

    engine::LogCapture log;
    engine::UiSystem ui{world};
    GameManager* gm = nullptr;
    game::CameraController* controller = nullptr;
    game::LevelOverview* overview = nullptr;
    engine::Camera* camera = nullptr;
    engine::FollowCamera* follow = nullptr;
};

constexpr float kLevel2Width = 38.0f;  // content/levels/level_002.tmj: 38 x 14 tiles of 1 unit
constexpr float kLevelHeight = 14.0f + game::kControlsMargin;  // the map and the controls' room

TEST(LevelOverviewTest, TheViewButtonZoomsOutPansInsideTheLevelAndComesBackToTheCharacter) {
    OverviewRun s(2);
    ASSERT_TRUE(s.ready());
    // The camera is bounded by the map's canvas, its top-left corner at the origin.
    EXPECT_TRUE(s.follow->useBoundaries);
    EXPECT_FLOAT_EQ(s.follow->minX, 0.0f);
    EXPECT_FLOAT_EQ(s.follow->maxX, kLevel2Width);
    EXPECT_FLOAT_EQ(s.follow->minY, -kLevelHeight);
    EXPECT_FLOAT_EQ(s.follow->maxY, 0.0f);
    EXPECT_FLOAT_EQ(s.controller->right, kLevel2Width) << "the controller took them at Start";
    EXPECT_FLOAT_EQ(s.controller->amountOfChangeCameraSize, kLevelHeight / 2.0f)
        << "the whole height shows";
    auto* stick = s.Named("CameraJoystick").GetComponent<engine::OnScreenJoystick>();
    EXPECT_EQ(s.controller->singleJoystick.get(), stick);
    EXPECT_FALSE(stick->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(s.camera->size, game::kCameraSize);

    engine::GameObject* fire = s.gm->Pfire.get();
    ASSERT_TRUE(fire && s.gm->fire);
    const glm::vec2 fireAt = fire->transform().position();
    s.Click("ViewButton");
    EXPECT_TRUE(s.overview->on());
    EXPECT_TRUE(s.controller->isIncrease);
    EXPECT_EQ(s.FollowTarget(), s.controller->go.get()) << "the camera follows the free point";
    EXPECT_TRUE(stick->gameObject().activeInHierarchy());
    EXPECT_FALSE(s.Named("MoveButtons").activeSelf());
    EXPECT_FLOAT_EQ(s.JumpAlpha(), 0.0f);
    s.Seconds(0.5);
    EXPECT_GT(s.camera->size, game::kCameraSize) << "growing from the first frames on";
    EXPECT_LT(s.camera->size, kLevelHeight / 2.0f);

    // The keyboard's arrows and the joystick together for 8 s: the free point runs right and
    // stops where the view meets the right edge, the view stays inside the level, the
    // characters stay where they are.
    s.Hold("Horizontal", 1.0f, 60 * 8);
    const glm::vec2 stickAt = s.ScreenCentre("CameraJoystick");
    s.ui.PointerDown(stickAt);
    s.ui.PointerMove(stickAt + glm::vec2{300.0f, 0.0f});
    s.Seconds(8);
    EXPECT_NEAR(s.camera->size, kLevelHeight / 2.0f, 0.05f);
    EXPECT_NEAR(s.FreePoint().x, kLevel2Width - s.camera->halfWidth(), 1e-3f);
    EXPECT_LE(s.camera->viewBounds().max.x, kLevel2Width + 1e-3f);
    EXPECT_NEAR(s.camera->viewBounds().max.x, kLevel2Width, 0.05f) << "it went to the edge";
    EXPECT_NEAR(fire->transform().position().x, fireAt.x, 0.02f) << "nobody moves";
    // Down and left: the bottom-left corner of the view meets the level's (the whole height
    // shows: the view stays centred on it; the follow camera aims offset above the point).
    s.ui.PointerMove(stickAt + glm::vec2{-300.0f, 300.0f});
    s.Seconds(8);
    EXPECT_NEAR(s.FreePoint().x, s.camera->halfWidth(), 1e-3f);
    EXPECT_NEAR(s.FreePoint().y, -kLevelHeight / 2.0f - s.follow->offset.y, 1e-3f);
    EXPECT_GE(s.camera->viewBounds().min.x, -1e-3f);
    EXPECT_GE(s.camera->viewBounds().min.y, -kLevelHeight - 1e-3f);
    EXPECT_NEAR(fire->transform().position().x, fireAt.x, 0.02f);
    s.ui.PointerUp(stickAt);

    // Back: the character at the normal size, its controls again.
    s.Click("ViewButton");
    EXPECT_FALSE(s.overview->on());
    EXPECT_EQ(s.FollowTarget(), fire);
    EXPECT_FLOAT_EQ(s.controller->targetSize(), game::kCameraSize);
    EXPECT_FALSE(stick->gameObject().activeSelf());
    EXPECT_TRUE(s.Named("MoveButtons").activeSelf());
    EXPECT_FLOAT_EQ(s.JumpAlpha(), 1.0f);
    s.Seconds(4);
    EXPECT_NEAR(s.camera->size, game::kCameraSize, 0.05f);
    EXPECT_TRUE(s.camera->viewBounds().Contains(fire->transform().position()));
    // (Leftwards: a pool lies a few steps to the right.)
    s.Hold("Horizontal", -1.0f, 20);
    s.Frames(20);
    EXPECT_LT(fire->transform().position().x, fireAt.x - 0.5f) << "the arrow runs again";
}

constexpr float kLevel10Width = 48.0f;  // content/levels/level_010.tmj: the widest level

// At full tilt the view crosses the level in about two seconds, by the stick or a held key.
TEST(LevelOverviewTest, AFullTiltOrAHeldKeyCrossesTheLevelInTwoSeconds) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "the Right key" : "the stick");
        OverviewRun s(10);
        ASSERT_TRUE(s.ready());
        s.Click("ViewButton");
        s.Seconds(8);  // zoomed out
        s.Hold("Horizontal", -1.0f, 60 * 3);
        s.Seconds(3);
        ASSERT_NEAR(s.camera->viewBounds().min.x, 0.0f, 1e-3f) << "from the left edge";
        const glm::vec2 stickAt = s.ScreenCentre("CameraJoystick");
        if (key) {
            s.Hold("Horizontal", 1.0f, 120);
        } else {
            s.ui.PointerDown(stickAt);
            s.ui.PointerMove(stickAt + glm::vec2{300.0f, 0.0f});
        }
        s.Seconds(1);
        EXPECT_LT(s.camera->viewBounds().max.x, kLevel10Width - 1.0f) << "on its way";
        s.Seconds(1);
        EXPECT_NEAR(s.camera->viewBounds().max.x, kLevel10Width, 0.05f) << "across";
        EXPECT_LE(s.camera->viewBounds().max.x, kLevel10Width + 1e-3f);
        if (!key) s.ui.PointerUp(stickAt + glm::vec2{300.0f, 0.0f});
    }
}

// A pointer dragged on the level (off the HUD's controls) drags the level with it.
TEST(LevelOverviewTest, ADragOnTheLevelMovesTheViewByTheDragDistance) {
    OverviewRun s(10);
    ASSERT_TRUE(s.ready());
    s.camera->SetPixelSize(s.ui.screenSize());  // the window the pointer moves in
    const glm::vec2 from{960.0f, 420.0f};
    EXPECT_FALSE(s.ui.PointerDown(from)) << "off the overview the level takes no drag";
    s.ui.PointerUp(from);
    s.Click("ViewButton");
    s.Seconds(8);
    const glm::vec2 cameraAt = s.camera->transform().position();
    const glm::vec2 spot = s.camera->ScreenToWorld(from);
    ASSERT_TRUE(s.ui.Drag(from, from + glm::vec2{-300.0f, 0.0f}, 10));
    s.Seconds(1);
    // The spot that was under the pointer is under it again, the view 300 pixels further right.
    EXPECT_NEAR(s.camera->WorldToScreen(spot).x, from.x - 300.0f, 0.5f);
    EXPECT_NEAR(s.camera->WorldToScreen(spot).y, from.y, 0.5f);
    const float unitsPerPixel = 2.0f * s.camera->size / s.ui.screenSize().y;
    EXPECT_NEAR(s.camera->transform().position().x - cameraAt.x, 300.0f * unitsPerPixel, 0.01f);
    EXPECT_TRUE(s.overview->on());
    // Past the edge the view stops at it.
    ASSERT_TRUE(s.ui.Drag(from, from + glm::vec2{-1900.0f, 0.0f}, 10));
    s.Seconds(1);
    EXPECT_NEAR(s.camera->viewBounds().max.x, kLevel10Width, 0.01f);
    EXPECT_LE(s.camera->viewBounds().max.x, kLevel10Width + 1e-3f);
}

TEST(LevelOverviewTest, ASwapKeepsTheFreePointAndADeathEndsTheOverview) {
    OverviewRun s(2);
    ASSERT_TRUE(s.ready());
    s.Click("ViewButton");
    s.input.Press("Swap", s.frame() + 1);
    s.Frames(3);
    EXPECT_FALSE(s.gm->fire) << "the ice character is the active one now";
    EXPECT_EQ(s.FollowTarget(), s.controller->go.get());
    s.Click("ViewButton");
    EXPECT_EQ(s.FollowTarget(), s.gm->Pwater.get()) << "back to the character active now";

    s.Click("ViewButton");
    CharacterController* ice = CharacterController::Of(*s.gm->Pwater);
    CharacterController* fire = CharacterController::Of(*s.gm->Pfire);
    EXPECT_FALSE(fire->canMove);
    ice->CharacterDead();
    s.Frames(2);
    EXPECT_FALSE(s.overview->on());
    EXPECT_EQ(s.FollowTarget(), s.gm->Pwater.get());
    EXPECT_FLOAT_EQ(s.controller->targetSize(), game::kCameraSize);
    EXPECT_TRUE(fire->canMove) << "the living one gets its controls back";
    EXPECT_FALSE(ice->canMove) << "the dead one waits for its revive";
    s.Click("ViewButton");
    EXPECT_FALSE(s.overview->on()) << "no overview over a death";
}

TEST(LevelOverviewTest, AMapWithoutASizeLeavesTheCameraUnbounded) {
    testing_support::TempDir dir;
    std::ifstream in(level_test::LevelFixture("plain_run.tmj"));
    nlohmann::json map = nlohmann::json::parse(in);
    map.erase("width");
    map.erase("height");
    const std::filesystem::path file = dir / "no_size.tmj";
    std::ofstream(file) << map.dump(1);
    OverviewRun s(4, file);
    ASSERT_TRUE(s.ready());
    EXPECT_FALSE(s.follow->useBoundaries);
    EXPECT_TRUE(s.log.AnyContaining("no_size.tmj: the map has no size"));
    EXPECT_FLOAT_EQ(s.controller->amountOfChangeCameraSize,
                    game::kCameraSize * game::kOverviewMaxZoom);
}

TEST(LevelOverviewTest, TheOverviewSizeShowsAsMuchOfTheLevelAsFitsBetweenOneAndTwoTimes) {
    struct Case {
        game::LevelExtent extent;
        float aspect, size;
    };
    const Case cases[] = {
        {{0, 36, -14, 0}, 16.0f / 9.0f, 7.0f},   // the height limits
        {{0, 20, -14, 0}, 16.0f / 9.0f, 6.0f},   // narrower than the normal view: no zoom-in
        {{0, 32, -30, 0}, 16.0f / 9.0f, 9.0f},   // the width limits
        {{0, 200, -90, 0}, 16.0f / 9.0f, 12.0f}  // at most twice the normal size
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(game::OverviewCameraSize(c.extent, 6.0f, c.aspect), c.size)
            << c.extent.right << " x " << c.extent.top - c.extent.bottom;
}

TEST(LevelOverviewTest, AHudWithoutALevelCameraHidesTheViewButton) {
    engine::LogCapture log;
    level_test::LevelScene s("plain_run.tmj");
    ASSERT_TRUE(s.level.ok());
    s.world.BeginBuild();
    s.world.CreateObject("GameManager").AddComponent<GameManager>();
    game::BuildLevelHud(s.world);
    s.world.EndBuild();
    s.Frames(2);
    auto* overview = s.world.FindObjectOfType<game::LevelOverview>();
    ASSERT_NE(overview, nullptr);
    engine::GameObject* view = FindAny(s.world, "ViewButton");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->activeSelf());
    overview->Toggle();
    EXPECT_FALSE(overview->on());
}

// --- the picture -------------------------------------------------------------------------

// The canvas rects of the game page's visible pieces that a player reads or presses.
std::vector<std::pair<std::string, engine::UiRect>> VisibleHudPieces(engine::World& world) {
    static const char* const kPieces[] = {"StatsPlate",    "MagnetTimer", "KeyPlate", "PauseButton",
                                          "SkipAdsButton", "LevelText",   "WordBar",  "SwapButton",
                                          "JumpButton",    "MoveButtons", "Toast"};
    std::vector<std::pair<std::string, engine::UiRect>> out;
    for (const char* name : kPieces)
        if (engine::GameObject* o = world.Find(name); o && o->activeInHierarchy())
            out.emplace_back(name, engine::RectTransform::PlacementOf(*o).canvasRect());
    return out;
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.Intersect(b).w > 0.0f;
}

// Draws the world and its UI offscreen for as long as it lives.
struct Drawing {
    Drawing(engine::World& world, engine::UiSystem& ui, engine::SdlBackend& backend)
        : ui(ui), render(world, backend) {
        ui.AttachTo(render);
    }
    ~Drawing() { ui.DetachFromRenderer(); }
    engine::UiSystem& ui;
    engine::RenderSystem render;
};

TEST(LevelOverviewTest, TheViewButtonAndTheJoystickSitClearOfTheRestOfTheHud) {
    constexpr int kW = 1280, kH = 720;
    std::string error;
    std::unique_ptr<engine::SdlBackend> backend =
        engine::SdlBackend::CreateOffscreen(kW, kH, &error);
    ASSERT_TRUE(backend) << error;
    OverviewRun s(2);
    ASSERT_TRUE(s.ready());
    Drawing drawing(s.world, s.ui, *backend);
    testing_support::TempDir tmp;
    const char* shots = std::getenv("FROSTFIRE_HUD_SHOTS");
    const std::filesystem::path dir = shots ? std::filesystem::path(shots) : tmp.path();
    std::filesystem::create_directories(dir);
    auto shot = [&](const std::string& file) {
        drawing.render.Render();
        EXPECT_TRUE(backend->SavePng(dir / file, &error)) << error;
        return backend->ReadPixels();
    };
    // The colour at a canvas point (1920 x 1080 layout, y up).
    auto at = [&](const std::vector<std::uint8_t>& px, glm::vec2 canvas) {
        const float scale = static_cast<float>(kW) / 1920.0f;
        const auto x = static_cast<std::size_t>(canvas.x * scale);
        const auto y = static_cast<std::size_t>(static_cast<float>(kH) - canvas.y * scale);
        const std::size_t i = (y * kW + x) * 4;
        return std::array<int, 3>{px[i], px[i + 1], px[i + 2]};
    };
    auto rectOf = [&](const char* name) {
        return engine::RectTransform::PlacementOf(s.Named(name)).canvasRect();
    };

    s.Frames(2);
    const auto normal = shot("overview_off.png");
    for (const auto& [name, rect] : VisibleHudPieces(s.world))
        EXPECT_FALSE(Overlap(rectOf("ViewButton"), rect)) << "the view button covers " << name;
    const auto eye = at(normal, rectOf("EyeWhite").center() + glm::vec2{-24.0f, 0.0f});
    EXPECT_GT(eye[0] + eye[1] + eye[2], 600) << "the white of the eye shows";

    s.Click("ViewButton");
    s.Seconds(2);
    const auto on = shot("overview_on.png");
    for (const auto& [name, rect] : VisibleHudPieces(s.world)) {
        EXPECT_FALSE(Overlap(rectOf("ViewButton"), rect)) << "the view button covers " << name;
        EXPECT_FALSE(Overlap(rectOf("CameraJoystick"), rect)) << "the joystick covers " << name;
    }
    const auto face = at(on, rectOf("ViewButton").center() + glm::vec2{-47.0f, 14.0f});
    EXPECT_GT(face[0], 200) << "the button turns gold while the overview is on";
    const auto knob = at(on, rectOf("Knob").center());
    EXPECT_GT(knob[0] + knob[1] + knob[2], 600) << "the joystick's knob shows";
}

}  // namespace
