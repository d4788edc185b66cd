// A skeleton shown in the UI: drawn into its rect at the rect's scale (SDL's software
// renderer), left out of the world pass, faded and tinted like any graphic, clipped by a
// RectMask, animating while shown, and harmless without skeleton data.
#include <gtest/gtest.h>

#include "engine/anim/AnimTestData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/render/OffscreenScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSkeleton.h"
#include "engine/ui/UiSystem.h"

using engine::Color;
using render_test::Of;
using render_test::Rgba;

namespace {

// A figure 1 wide and 2 tall standing on the origin, right of it (x 0..1), in white; "slide"
// moves it one unit right over one second.
std::shared_ptr<const engine::SkeletonData> Figure() {
    static auto data = anim_test::Parse(R"({
        "bones": [{"name": "b"}],
        "slots": [{"name": "s", "bone": "b", "attachment": "body"}],
        "skins": {"default": {"s": {"body": {"shape": "rect", "size": [1, 2], "x": 0.5, "y": 1}}}},
        "animations": {"slide": {"bones": {"b": {"translate": [{"time": 0, "x": 0, "y": 0},
                                                               {"time": 1, "x": 1, "y": 0}]}}}}
    })");
    return data;
}

const Rgba kBackground{10, 20, 30, 255};

// 480 x 270 pixels: the canvas scales by exactly 1/4. The preview's rect is 400 x 800 canvas
// units at (400, 100) from the bottom-left: pixels x 100..200, y 45..245, its bottom centre at
// (150, 245). It shows 4 skeleton units in its height: 50 pixels per unit.
class UiSkeletonTest : public ::testing::Test {
protected:
    render_test::OffscreenScene s{480, 270};
    engine::UiSystem ui{s.world};
    engine::Canvas& canvas = engine::UiFactory::CreateCanvas(s.world, "Canvas");
    engine::RectTransform& holder =
        engine::UiFactory::CreateRect(canvas.transform(), "Holder", {0.0f, 0.0f}, {}, {0, 0});

    void SetUp() override {
        ASSERT_TRUE(s.backend) << s.error;
        holder.Stretch();
    }

    // The preview: its rect, a SkeletonAnimation (with `data`) and the UiSkeleton.
    engine::UiSkeleton& Preview(std::shared_ptr<const engine::SkeletonData> data, bool withAnim,
                                const char* name = "Preview") {
        auto& rt = engine::UiFactory::CreateRect(holder.transform(), name, {0.0f, 0.0f},
                                                 {400.0f, 100.0f}, {400.0f, 800.0f});
        if (withAnim) {
            auto& anim = rt.gameObject().AddComponent<engine::SkeletonAnimation>();
            anim.SetSkeletonData(std::move(data));
        }
        auto& preview = rt.gameObject().AddComponent<engine::UiSkeleton>();
        preview.unitsTall = 4.0f;
        return preview;
    }
    void Frame(double dt = 1.0 / 60.0) {
        s.world.Frame(dt);
        s.pixels = s.backend->ReadPixels();
    }
};

TEST_F(UiSkeletonTest, StandsOnTheRectsOriginAtTheRectsScale) {
    struct Case {
        bool flipX;
        glm::vec2 origin;
        int left, right, top, bottom;  // the figure's pixels (right and bottom excluded)
    };
    const Case cases[] = {
        {false, {0.5f, 0.0f}, 150, 200, 145, 245},  // feet on the bottom centre
        {true, {0.5f, 0.0f}, 100, 150, 145, 245},   // mirrored about the origin
        {false, {0.0f, 0.5f}, 100, 150, 45, 145},   // standing on the left edge's middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "flipX " << c.flipX << " origin " << c.origin.x << "," << c.origin.y);
        engine::UiSkeleton& preview = Preview(Figure(), true);
        preview.flipX = c.flipX;
        preview.origin = c.origin;
        Frame();
        const Rgba white = Of(Color::White());
        EXPECT_EQ(s.At(c.left + 1, c.top + 1), white);
        EXPECT_EQ(s.At(c.right - 2, c.bottom - 2), white);
        EXPECT_EQ(s.At((c.left + c.right) / 2, (c.top + c.bottom) / 2), white);
        EXPECT_EQ(s.At(c.left - 2, (c.top + c.bottom) / 2), kBackground);
        EXPECT_EQ(s.At(c.right + 1, (c.top + c.bottom) / 2), kBackground);
        EXPECT_EQ(s.At((c.left + c.right) / 2, c.top - 2), kBackground);
        if (c.bottom < 268) {
            EXPECT_EQ(s.At((c.left + c.right) / 2, c.bottom + 1), kBackground);
        }
        s.world.Destroy(preview.gameObject());
        Frame();
    }
}

TEST_F(UiSkeletonTest, TheWorldPassLeavesItOutAndTheAnimationStillAdvances) {
    engine::UiSkeleton& preview = Preview(Figure(), true);
    auto* anim = preview.gameObject().GetComponent<engine::SkeletonAnimation>();
    EXPECT_FALSE(anim->drawnInWorld());
    anim->SetAnimation(0, "slide", false);
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(s.system->lastDrawn(), 0);
    EXPECT_FALSE(anim->isVisible());
    // Half a unit to the right: pixels 175..225.
    EXPECT_EQ(s.At(220, 200), Of(Color::White()));
    EXPECT_EQ(s.At(165, 200), kBackground);

    // The same skeleton on a world object is drawn by the world pass.
    auto& worldAnim = s.world.CreateObject("InWorld").AddComponent<engine::SkeletonAnimation>();
    worldAnim.SetSkeletonData(Figure());
    Frame();
    EXPECT_EQ(s.system->lastDrawn(), 1);
    EXPECT_TRUE(worldAnim.isVisible());
}

TEST(RendererDrawnInWorld, ARendererTakenOutOfTheWorldIsNeitherDrawnNorVisible) {
    render_test::OffscreenScene s;
    ASSERT_TRUE(s.backend) << s.error;
    const Color red = Color::Bytes(230, 40, 40);
    auto& rect = s.Rect({0.0f, 0.0f}, {1.0f, 1.0f}, red);
    for (bool drawn : {false, true, false}) {
        SCOPED_TRACE(drawn);
        rect.SetDrawnInWorld(drawn);
        s.Draw();
        EXPECT_EQ(s.AtWorld({0.0f, 0.0f}) == Of(red), drawn);
        EXPECT_EQ(rect.isVisible(), drawn);
        EXPECT_EQ(s.system->lastDrawn(), drawn ? 1 : 0);
    }
}

TEST_F(UiSkeletonTest, TakesTheGraphicsColourAndTheCanvasGroupsAlpha) {
    const Color tint{0.8f, 0.4f, 0.2f, 1.0f};
    struct Case {
        float groupAlpha;
        Color color;
    };
    const Case cases[] = {{1.0f, Color::White()},
                          {0.5f, Color::White()},
                          {1.0f, tint},
                          {0.5f, tint},
                          {0.0f, Color::White()}};
    auto& group = holder.gameObject().AddComponent<engine::CanvasGroup>();
    engine::UiSkeleton& preview = Preview(Figure(), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.groupAlpha << " colour " << c.color.g);
        group.alpha = c.groupAlpha;
        preview.color = c.color;
        Frame();
        Rgba got = s.At(175, 200);
        auto mix = [&](float over, int under) {
            return static_cast<int>(
                std::lround(over * 255.0f * c.groupAlpha + under * (1.0f - c.groupAlpha)));
        };
        EXPECT_NEAR(got.r, mix(c.color.r, kBackground.r), 2);
        EXPECT_NEAR(got.g, mix(c.color.g, kBackground.g), 2);
        EXPECT_NEAR(got.b, mix(c.color.b, kBackground.b), 2);
    }
}

TEST_F(UiSkeletonTest, ARectMaskAboveClipsIt) {
    // The mask keeps the lowest 50 pixels of the preview's rect: the figure's upper half (y 145
    // to 195) is cut off.
    auto& mask = engine::UiFactory::CreateRect(holder.transform(), "Mask", {0.0f, 0.0f},
                                               {400.0f, 100.0f}, {400.0f, 200.0f});
    mask.gameObject().AddComponent<engine::RectMask>();
    engine::UiSkeleton& preview = Preview(Figure(), true);
    preview.transform().SetParent(&mask.transform(), false);
    auto& rt = *preview.gameObject().GetComponent<engine::RectTransform>();
    rt.anchoredPosition = {0.0f, 0.0f};
    Frame();
    EXPECT_EQ(s.At(175, 240), Of(Color::White()));
    EXPECT_EQ(s.At(175, 200), Of(Color::White()));
    EXPECT_EQ(s.At(175, 190), kBackground);
}

TEST_F(UiSkeletonTest, WithoutSkeletonDataItDrawsNothingAndWarnsOnce) {
    engine::LogCapture log;
    Preview(nullptr, true, "NoData");
    Preview(nullptr, false, "NoAnimation");
    for (int i = 0; i < 3; i++)
        Frame();
    EXPECT_EQ(log.Count("UI skeleton 'NoData': its skeleton has no data; nothing is drawn"), 1);
    EXPECT_EQ(log.Count("UI skeleton 'NoAnimation': there is no skeleton animation; nothing is "
                        "drawn"),
              1);
    EXPECT_EQ(s.At(175, 200), kBackground);
}

}  // namespace
