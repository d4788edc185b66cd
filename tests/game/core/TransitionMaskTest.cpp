// The transition's mask darkens the whole picture as it covers, and is gone once uncovered.
#include <gtest/gtest.h>

#include "engine/render/Color.h"
#include "engine/render/OffscreenScene.h"
#include "engine/time/HeadlessRunner.h"
#include "game/core/TransitionFX.h"

namespace {

TEST(TransitionMaskTest, MaskAlphaFollowsTheCover) {
    render_test::OffscreenScene scene(64, 36);
    // Without a render backend nothing can be drawn, so the test stops here and shows the reason.
    ASSERT_TRUE(scene.backend) << scene.error;
    scene.camera->backgroundColor = engine::Color::Bytes(200, 200, 200);
    auto& fx = scene.world.CreateObject("TransitionFX").AddComponent<game::TransitionFX>();
    engine::HeadlessRunner run(scene.world);
    run.Step(1);
    scene.Draw();
    EXPECT_EQ(scene.At(10, 10), (render_test::Rgba{200, 200, 200, 255})) << "no mask while idle";

    bool covered = false;
    fx.StartFade([&] { covered = true; });
    // Stops at the first frame with a cover of 0.45 or more. A black mask at 0.45 leaves 200 x
    // 0.55 = 110 of the background, inside the limits of 80 and 130.
    while (fx.cover() < 0.45f)
        run.Step(1);
    scene.Draw();
    render_test::Rgba half = scene.At(32, 18);
    EXPECT_LT(half.r, 130);
    EXPECT_GT(half.r, 80) << "half covered is half dark";

    // Runs until the fade's action has been called, at most 60 steps. Pixel (63, 35) is the last
    // of the 64 x 36 picture, so black there shows that the mask reaches the edge.
    run.StepUntil([&] { return covered; }, 60);
    scene.Draw();
    EXPECT_EQ(scene.At(63, 35), (render_test::Rgba{0, 0, 0, 255}));

    fx.EndFade();
    // The uncover has to end within these 60 steps; the opposite corner must then show the exact
    // background again.
    run.Step(60);
    scene.Draw();
    EXPECT_EQ(scene.At(0, 0), (render_test::Rgba{200, 200, 200, 255}));
}

}  // namespace
