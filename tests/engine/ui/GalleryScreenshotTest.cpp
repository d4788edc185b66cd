// The widget gallery drawn offscreen (SDL's software renderer): not blank, and every widget's
// colours where the layout puts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "engine/content/Content.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/dev/GalleryScene.h"

namespace {

using engine::Color;
using game::GalleryLayout;

struct Rgb {
    int r, g, b;
};

class GalleryScreenshotTest : public ::testing::Test {
protected:
    static constexpr int kW = 960, kH = 540;  // half the reference size: scale 0.5

    void SetUp() override {
        std::string error;
        backend = engine::SdlBackend::CreateOffscreen(kW, kH, &error);
        ASSERT_NE(backend, nullptr) << error;
        // The sprite images read the game's sprite definitions.
        ASSERT_TRUE(engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR));
        engine::SpriteLibrary::Reset();
        // As the program draws: the UI is an overlay of the world's render system, drawn in
        // the frame's render phase (no camera here, so only overlays).
        renderer = std::make_unique<engine::RenderSystem>(world, *backend);
        ui = std::make_unique<engine::UiSystem>(world);
        world.BeginBuild();
        game::BuildGalleryScene(world);
        world.EndBuild();
        world.Frame(1.0 / 60.0);
        pixels = backend->ReadPixels();
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kW * kH * 4));
        if (const char* out = std::getenv("FROSTFIRE_GALLERY_PNG")) backend->SavePng(out);
    }

    void TearDown() override {
        ui.reset();
        renderer.reset();
        engine::Content::ClearRoot();
        engine::SpriteLibrary::Reset();
    }

    // How many different colours a reference-unit box holds.
    int Colours(glm::vec2 centre, glm::vec2 size) const {
        std::set<int> seen;
        for (float y = centre.y - size.y / 2; y < centre.y + size.y / 2; y += 2)
            for (float x = centre.x - size.x / 2; x < centre.x + size.x / 2; x += 2) {
                Rgb c = At({x, y});
                seen.insert(c.r << 16 | c.g << 8 | c.b);
            }
        return static_cast<int>(seen.size());
    }
    // The pixel at a point given in reference units from the bottom-left corner.
    Rgb At(glm::vec2 ref) const {
        int x = static_cast<int>(ref.x * 0.5f), y = static_cast<int>(kH - ref.y * 0.5f);
        const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * kW + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool Near(Rgb a, Rgb b, int tol = 3) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol &&
               std::abs(a.b - b.b) <= tol;
    }
    static Rgb Blend(Rgb over, Rgb under, float a) {
        auto mix = [&](int o, int u) { return static_cast<int>(std::lround(o * a + u * (1 - a))); };
        return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b)};
    }
    // How many pixels of a reference-unit box differ from the background.
    int Ink(glm::vec2 centre, glm::vec2 size) const {
        int n = 0;
        for (float y = centre.y - size.y / 2; y < centre.y + size.y / 2; y += 2)
            for (float x = centre.x - size.x / 2; x < centre.x + size.x / 2; x += 2)
                if (!Near(At({x, y}), kBackground, 8)) n++;
        return n;
    }

    static constexpr Rgb kBackground{24, 28, 44};
    engine::World world;
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::RenderSystem> renderer;
    std::unique_ptr<engine::UiSystem> ui;
    std::vector<std::uint8_t> pixels;
};

TEST_F(GalleryScreenshotTest, EveryWidgetIsDrawnWhereTheLayoutPutsIt) {
    using L = GalleryLayout;
    ASSERT_TRUE(backend->fontError().empty()) << backend->fontError();

    // Background in an empty spot; flat and rounded images at their centres, and the rounded
    // one's corner is cut off.
    EXPECT_TRUE(Near(At({960, 700}), kBackground));
    EXPECT_TRUE(Near(At(L::kImage), {230, 70, 50}));
    EXPECT_TRUE(Near(At(L::kRoundedImage), {70, 190, 240}));
    glm::vec2 corner = L::kRoundedImage - L::kImageSize * 0.5f + glm::vec2(4, 4);
    EXPECT_TRUE(Near(At(corner), kBackground));
    EXPECT_TRUE(Near(At(L::kImage - L::kImageSize * 0.5f + glm::vec2(4, 4)), {230, 70, 50}));

    // The button in its colour beside its label, the label's white glyphs in the middle; the
    // disabled one is greyed and see-through.
    glm::vec2 beside{L::kButtonSize.x * 0.4f, 0.0f};
    EXPECT_TRUE(Near(At(L::kButton - beside), {60, 150, 255}));
    EXPECT_GT(Ink(L::kButton, {100, 40}), 0);
    Rgb tinted{60 * 200 / 255, 150 * 200 / 255, 255 * 200 / 255};
    EXPECT_TRUE(Near(At(L::kDisabledButton - beside), Blend(tinted, kBackground, 128 / 255.0f), 4));

    // The toggle is on (its check mark shows); the slider is filled to 6 of 10.
    EXPECT_TRUE(Near(At(L::kToggle), {40, 170, 90}));
    glm::vec2 sliderStart = L::kSlider - glm::vec2(L::kSliderSize.x * 0.5f, 0);
    EXPECT_TRUE(Near(At(sliderStart + glm::vec2(L::kSliderSize.x * 0.3f, 0)), {255, 150, 40}));
    EXPECT_TRUE(Near(At(sliderStart + glm::vec2(L::kSliderSize.x * 0.9f, 0)), {200, 205, 215}));

    // The page view shows its first page; the canvas group draws its panel at half alpha.
    EXPECT_TRUE(Near(At(L::kPageView + glm::vec2(-150, -100)), {250, 120, 60}));
    EXPECT_TRUE(Near(At(L::kFadedPanel + glm::vec2(-150, -100)),
                     Blend({250, 210, 60}, kBackground, 0.5f), 4));
    // The scroll view's first row is drawn, the rows past its bottom are clipped away.
    glm::vec2 listTop = L::kScrollView + glm::vec2(-150, L::kPanelSize.y * 0.5f - 32);
    EXPECT_TRUE(Near(At(listTop), {150, 140, 250}));
    EXPECT_TRUE(Near(At(L::kScrollView - glm::vec2(0, L::kPanelSize.y * 0.5f + 10)), kBackground));

    // The on-screen controls: translucent white over the background.
    Rgb translucent = Blend({255, 255, 255}, kBackground, 150 / 255.0f);
    EXPECT_TRUE(Near(At(L::kLeftPad + glm::vec2(0, 50)), translucent, 4));
    EXPECT_TRUE(Near(At(L::kJumpButton + glm::vec2(0, 60)), translucent, 4));
    EXPECT_TRUE(Near(
        At(L::kJoystick),
        Blend({255, 255, 255}, Blend({255, 255, 255}, kBackground, 110 / 255.0f), 230 / 255.0f),
        4));

    // Sprite images draw their definitions' shapes over their rects (not a flat white box).
    EXPECT_GT(Ink(L::kSpriteBox, L::kSpriteSize * 0.8f), 1000);
    EXPECT_GT(Colours(L::kSpriteBox, L::kSpriteSize * 0.8f), 2);
    EXPECT_GT(Ink(L::kSpriteGem, L::kSpriteSize * 0.5f), 100);
    EXPECT_GT(Colours(L::kSpriteGem, L::kSpriteSize * 0.5f), 2);

    // Text: the title and the captions leave ink where they are.
    EXPECT_GT(Ink({960, 1020}, {600, 50}), 100);
    EXPECT_GT(Ink(L::kImage + glm::vec2(0, L::kImageSize.y * 0.5f + L::kLabelGap), {160, 30}), 20);
    EXPECT_GT(
        Ink(L::kJoystick + glm::vec2(0, L::kJoystickDiameter * 0.5f + L::kLabelGap), {160, 30}),
        20);
}

}  // namespace
