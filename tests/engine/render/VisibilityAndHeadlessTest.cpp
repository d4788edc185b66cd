// Visibility callbacks, headless drawing with the null backend (no SDL video), and motion
// interpolation between physics steps.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MotionInterpolator.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/HeadlessRunner.h"

using engine::Color;
using engine::World;

namespace {

class VisibilityLog : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void OnBecameVisible() override { log->push_back(gameObject().name() + " visible"); }
    void OnBecameInvisible() override { log->push_back(gameObject().name() + " invisible"); }
};

struct HeadlessScene {
    HeadlessScene() : system(world, backend) {
        auto& cam = world.CreateObject("cam");
        camera = &cam.AddComponent<engine::Camera>();
        camera->size = 5.0f;  // 1280 x 720: view x -8.89..8.89, y -5..5
    }
    engine::GameObject& Watched(const std::string& name, glm::vec2 at) {
        auto& go = world.CreateObject(name);
        go.transform().SetPosition(at);
        go.AddComponent<engine::ShapeRenderer>().SetRect({1, 1}, Color::White());
        go.AddComponent<VisibilityLog>().log = &log;
        return go;
    }
    std::vector<std::string> log;  // outlives the world: its teardown reports "invisible"
    World world;
    engine::NullBackend backend;
    engine::RenderSystem system;
    engine::Camera* camera;
};

TEST(Visibility, CallbacksFireWhenBoundsEnterAndLeaveTheView) {
    HeadlessScene s;
    auto& a = s.Watched("a", {0, 0});
    auto& b = s.Watched("b", {20, 0});
    s.world.Frame(1.0 / 60.0);
    EXPECT_EQ(s.log, (std::vector<std::string>{"a visible"}));
    s.log.clear();

    s.world.Frame(1.0 / 60.0);  // nothing changed: no calls
    EXPECT_TRUE(s.log.empty());

    b.transform().SetPosition({9.3f, 0});   // its left edge (8.8) just inside the view
    a.transform().SetPosition({0, -5.6f});  // its top edge (-5.1) just outside
    s.world.Frame(1.0 / 60.0);
    EXPECT_EQ(s.log, (std::vector<std::string>{"a invisible", "b visible"}));  // drawing order
    s.log.clear();

    s.camera->transform().SetPosition({0, -3});  // the camera moves to a
    s.world.Frame(1.0 / 60.0);
    EXPECT_EQ(s.log, (std::vector<std::string>{"a visible"}));
    s.log.clear();

    // Disabling a visible renderer counts as leaving.
    b.GetComponent<engine::ShapeRenderer>()->SetEnabled(false);
    EXPECT_EQ(s.log, (std::vector<std::string>{"b invisible"}));
    s.log.clear();
    s.world.Frame(1.0 / 60.0);
    EXPECT_TRUE(s.log.empty());
}

// Many renderers, some destroyed from the middle: the rest keep their drawing order (order in
// layer, then creation), and ending the world leaves no renderer registered.
TEST(Visibility, DrawingOrderSurvivesRemovalsAndTeardownUnregistersAll) {
    {
        HeadlessScene s;
        std::vector<engine::GameObject*> objects;
        for (int i = 0; i < 300; i++) {
            auto& go = s.Watched(std::to_string(i), {-8.0f + static_cast<float>(i % 40) * 0.4f,
                                                     -4.0f + static_cast<float>(i / 40) * 0.5f});
            auto* r = go.GetComponent<engine::ShapeRenderer>();
            r->SetRect({0.1f, 0.1f}, Color::White());
            r->SetOrderInLayer(i % 5);
            objects.push_back(&go);
        }
        auto expectedOrder = [&](auto keep) {
            std::vector<std::string> out;
            for (int order = 0; order < 5; order++)
                for (int i = order; i < 300; i += 5)
                    if (keep(i)) out.push_back(std::to_string(i) + " visible");
            return out;
        };
        s.world.Frame(1.0 / 60.0);
        EXPECT_EQ(s.log, expectedOrder([](int) { return true; }));

        auto removed = [](int i) { return i >= 100 && i < 200 && i % 3 == 0; };
        for (int i = 0; i < 300; i++)
            if (removed(i)) s.world.Destroy(*objects[static_cast<size_t>(i)]);
        s.world.Frame(1.0 / 60.0);
        s.camera->transform().SetPosition({1000, 0});  // everything leaves the view...
        s.world.Frame(1.0 / 60.0);
        s.log.clear();
        s.camera->transform().SetPosition({0, 0});  // ...and comes back in drawing order
        s.world.Frame(1.0 / 60.0);
        EXPECT_EQ(s.log, expectedOrder([&](int i) { return !removed(i); }));
        EXPECT_EQ(engine::Renderer::enabledRenderers().size(), 300u - 33u);
    }
    EXPECT_TRUE(engine::Renderer::enabledRenderers().empty());
}

TEST(Headless, NullBackendRunsWithoutSdlVideo) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "an earlier test left SDL video running";
    {
        HeadlessScene s;
        s.Watched("a", {0, 0});
        auto& t = s.world.CreateObject("text");
        t.AddComponent<engine::TextRenderer>().text = "no font needed";
        auto& sk = s.world.CreateObject("skeleton").AddComponent<engine::SkeletonRenderer>();
        int filled = 0;
        sk.fillMesh = [&](engine::SkeletonMesh&) { ++filled; };
        engine::HeadlessRunner runner(s.world);
        runner.Step(30);
        EXPECT_EQ(s.log, (std::vector<std::string>{"a visible"}));
        EXPECT_EQ(filled, 0);  // headless: nothing is drawn
        EXPECT_GT(s.backend.MeasureText("abc", {20.0f}).x, 0.0f);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(Headless, WithoutACameraNothingIsVisible) {
    std::vector<std::string> log;
    World world;
    engine::NullBackend backend;
    engine::RenderSystem system(world, backend);
    auto& go = world.CreateObject("a");
    go.AddComponent<engine::ShapeRenderer>();
    go.AddComponent<VisibilityLog>().log = &log;
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(log.empty());
}

// A body stand-in: moves 1 unit per fixed step, in its FixedUpdate (after the interpolator's,
// as physics would, since it was added later).
class StepMover : public engine::Component {
protected:
    void FixedUpdate() override { transform().Translate({1.0f, 0.0f}); }
};

TEST(MotionInterpolation, DrawsBetweenTheLastTwoStepPositions) {
    World world;
    auto& go = world.CreateObject("body");
    auto& interp = go.AddComponent<engine::MotionInterpolator>();
    go.AddComponent<StepMover>();
    EXPECT_EQ(interp.DrawOffset(0.5f), glm::vec2(0, 0));  // no step yet
    world.Frame(0.03);                                    // one step (0.02), 0.01 left: alpha 0.5
    ASSERT_NEAR(world.time().fixedAccumulator, 0.01, 1e-6);
    EXPECT_EQ(go.transform().position(), glm::vec2(1, 0));
    glm::vec2 off = interp.DrawOffset(0.5f);
    EXPECT_NEAR(off.x, -0.5f, 1e-5f);  // drawn at 0.5, between 0 and 1
    EXPECT_NEAR(interp.DrawOffset(1.0f).x, 0.0f, 1e-6f);
    // Moved outside the steps (a teleport): drawn where it is.
    go.transform().SetPosition({10, 0});
    EXPECT_EQ(interp.DrawOffset(0.5f), glm::vec2(0, 0));
}

}  // namespace
