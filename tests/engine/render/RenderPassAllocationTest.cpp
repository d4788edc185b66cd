// A steady frame of a drawing world allocates nothing: the render pass keeps its sorted list,
// visibility flags, interpolation offsets and overlay walk from frame to frame, and the frame
// loop its own lists.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MotionInterpolator.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "support/AllocationCount.h"

namespace {

// The null backend, but drawing: the render pass goes all the way through.
class DrawingBackend : public engine::NullBackend {
public:
    bool headless() const override { return false; }
};

class Square : public engine::Renderer {
public:
    engine::Bounds worldBounds() const override {
        return LocalToWorld(engine::Bounds{{-0.5f, -0.5f}, {0.5f, 0.5f}});
    }
    void Draw(engine::RenderContext& ctx) override {
        DrawLocalTriangles(ctx, engine::kNoTexture, points_, nullptr, engine::Color::White(),
                           indices_);
    }

private:
    std::vector<glm::vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<int> indices_{0, 1, 2, 0, 2, 3};
};

class Mover : public engine::Component {
protected:
    void FixedUpdate() override { transform().Translate({0.01f, 0.0f}); }
};

TEST(RenderPassAllocationTest, SteadyFramesAllocateNothing) {
    {  // the count sees an allocation (it is not vacuously zero)
        static std::unique_ptr<int> kept;
        testing_support::AllocationCount probe;
        kept = std::make_unique<int>(1);
        ASSERT_EQ(probe.count(), 1u);
    }
    engine::World world;
    DrawingBackend backend;
    engine::RenderSystem render(world, backend);
    world.CreateObject("Main Camera").AddComponent<engine::Camera>();
    for (int i = 0; i < 40; i++) {
        engine::GameObject& o = world.CreateObject("square");
        o.transform().SetPosition({static_cast<float>(i % 8) - 4.0f, 0.0f});
        auto& sq = o.AddComponent<Square>();
        sq.SetOrderInLayer(40 - i);
        if (i % 4 == 0) {
            o.AddComponent<Mover>();
            o.AddComponent<engine::MotionInterpolator>();
            world.CreateObject("child", &o.transform()).AddComponent<Square>();
        }
    }
    int overlays = 0;
    render.AddOverlay([&](engine::RenderBackend&) { overlays++; });
    for (int i = 0; i < 10; i++)
        world.Frame(1.0 / 60.0);  // warm up: lists sorted, buffers grown

    testing_support::AllocationCount count;
    for (int i = 0; i < 30; i++)
        world.Frame(1.0 / 60.0);
    EXPECT_EQ(count.count(), 0u);
    EXPECT_GT(render.lastDrawn(), 40);
    EXPECT_EQ(overlays, 40);
    EXPECT_GT(backend.stats().triangles, 0);
}

}  // namespace
