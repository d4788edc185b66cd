// Offscreen drawing with SDL's software renderer: exact colours where shapes are, sorting
// order of overlapping shapes, sprites, lines and text.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/OffscreenScene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "support/TempDir.h"

using engine::Color;
using render_test::Of;
using render_test::OffscreenScene;
using render_test::Rgba;

namespace {

// Draws small scenes into memory and compares single pixels with the expected colours. Most tests
// place objects in an OffscreenScene, call Draw and look up pixels by screen or world position;
// the last two talk to the backend directly, framed by BeginFrame and EndFrame, and read the
// pixels themselves. Sprite definitions and the content root are global, so the tests that change
// them put them back at the end. A scene whose backend could not be created ends its test at once
// with the reason.
TEST(OffscreenDraw, ShapesLandOnTheirPixelsWithExactColours) {
    // 320 x 240, camera size 2: 60 pixels per unit, the origin at (160, 120).
    OffscreenScene s;
    ASSERT_TRUE(s.backend) << s.error;
    const Color red = Color::Bytes(230, 40, 40), green = Color::Bytes(40, 200, 60);
    s.Rect({-1.0f, 0.0f}, {1.0f, 1.0f}, red);   // pixels 70..130 x 90..150
    s.Rect({1.0f, 0.5f}, {0.5f, 0.5f}, green);  // pixels 205..235 x 75..105
    auto& half = s.Rect({0.0f, -1.5f}, {0.5f, 0.5f}, Color{1, 1, 1, 0.5f});
    (void)half;
    s.Draw();
    // Four bytes for each pixel: red, green, blue, alpha.
    ASSERT_EQ(s.pixels.size(), 320u * 240u * 4u);

    EXPECT_EQ(s.At(100, 120), Of(red));
    // This probe and the next sit just inside opposite corners, so a shift or a wrong size of a
    // pixel or two shows up.
    EXPECT_EQ(s.At(71, 91), Of(red));
    EXPECT_EQ(s.At(129, 149), Of(red));
    EXPECT_EQ(s.At(68, 120), (Rgba{10, 20, 30, 255}));  // just outside: background
    EXPECT_EQ(s.At(220, 90), Of(green));
    EXPECT_EQ(s.At(220, 70), (Rgba{10, 20, 30, 255}));
    EXPECT_EQ(s.At(5, 5), (Rgba{10, 20, 30, 255}));
    // Half-transparent white over the background blends to the mid-point.
    Rgba blend = s.At(160, 210);
    EXPECT_NEAR(blend.r, (255 + 10) / 2, 1);
    // The rectangle is centred on (0, -1.5), which is pixel (160, 120 + 90). Half white over the
    // background's green of 20 gives about 137; one step of tolerance allows for rounding.
    EXPECT_NEAR(blend.g, (255 + 20) / 2, 1);
    EXPECT_NEAR(blend.b, (255 + 30) / 2, 1);

    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < s.pixels.size(); i += 4)
        colours.insert(s.pixels[i] | s.pixels[i + 1] << 8 | s.pixels[i + 2] << 16);
    // Background, red, green and the blend make four.
    EXPECT_GE(colours.size(), 4u) << "the image is blank";
}

TEST(OffscreenDraw, SortingLayersThenOrderThenCreation) {
    const Color a = Color::Bytes(200, 0, 0), b = Color::Bytes(0, 0, 200);
    struct Case {
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        bool aOnTop;
    };
    // The first rectangle is always created first, so rows where it ends on top prove that layer
    // or order outranks creation. The first unknown-layer row uses order -1 on the other side to
    // show that such a layer is ranked within Default by its order, not put below everything.
    const Case cases[] = {
        {"Foreground", 0, "Background", 0, true},  // layer beats creation order
        {"Ground", 0, "Characters", 0, false},
        {"Characters", 0, "Elements", 99, true},  // layer beats order in layer
        {"Default", 5, "Default", 1, true},       // same layer: order in layer
        {"Effects", 0, "Effects", 0, false},      // all equal: created later on top
        {"NoSuchLayer", 0, "Default", -1, true},  // unknown draws as Default
        {"NoSuchLayer", 0, "Ground", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layerA) + "/" + std::to_string(c.orderA) + " vs " + c.layerB +
                     "/" + std::to_string(c.orderB));
        engine::LogCapture log;
        OffscreenScene s;
        ASSERT_TRUE(s.backend) << s.error;
        s.Rect({0, 0}, {1, 1}, a, c.layerA, c.orderA);
        // Shifted by a quarter unit: both rectangles cover x from -0.25 to 0.5, while x = -0.4
        // belongs to the first alone and shows that it was drawn at all.
        s.Rect({0.25f, 0}, {1, 1}, b, c.layerB, c.orderB);
        s.Draw();
        EXPECT_EQ(s.AtWorld({0.1f, 0.1f}), Of(c.aOnTop ? a : b));
        EXPECT_EQ(s.AtWorld({-0.4f, 0.1f}), Of(a));  // only a there
    }
}

TEST(OffscreenDraw, UnknownSortingLayerWarnsOnceByName) {
    engine::LogCapture log;
    OffscreenScene s;
    ASSERT_TRUE(s.backend) << s.error;
    s.Rect({0, 0}, {1, 1}, Color::Red(), "Bakground");
    s.Rect({0, 0}, {1, 1}, Color::Red(), "Bakground");
    // Nothing has been drawn yet, so the warning comes from assigning the layer. The second use of
    // the same name stays silent.
    EXPECT_EQ(log.Count("sorting layer 'Bakground' does not exist; drawn as 'Default'"), 1);
}

TEST(OffscreenDraw, SpritesFromDefinitionsWithTintFlipAndMissingName) {
    engine::LogCapture log;
    // Returns the number of errors. In Half the red square has its pivot on its right edge and the
    // blue one on its left edge, so they meet at the sprite's origin with red on the left.
    int errors = engine::SpriteLibrary::LoadFromText(R"({"sprites": {
        "Half": { "size": [2, 1], "shapes": [
            { "shape": "rect", "size": [1, 1], "pivot": [1, 0.5], "fill": "#ff0000" },
            { "shape": "rect", "size": [1, 1], "pivot": [0, 0.5], "fill": "#0000ff" } ] },
        "Striped": { "size": [1, 1], "shape": "rect",
            "texture": { "type": "checker", "a": "#ffffff", "b": "#000000", "scale": 2 } }
    }})",
                                                     "test sprites");
    ASSERT_EQ(errors, 0);
    OffscreenScene s;
    ASSERT_TRUE(s.backend) << s.error;
    // The sprite's name serves as the object's name too. The caller gets the renderer back to
    // flip, tint or resize it.
    auto make = [&](const char* name, glm::vec2 at) -> engine::SpriteRenderer& {
        auto& go = s.world.CreateObject(name);
        go.transform().SetPosition(at);
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(name);
        return r;
    };
    make("Half", {-1.5f, 1.0f});
    auto& flipped = make("Half", {1.5f, 1.0f});
    flipped.flipX = true;
    auto& tinted = make("Half", {-1.5f, -1.0f});
    tinted.SetColor(Color{1, 1, 1, 0.0f});  // fully faded: background shows
    make("Striped", {1.5f, -1.0f});
    // An undefined sprite has no size of its own, so one is given here to make the placeholder
    // cover the probed pixel.
    make("NoSuchSprite", {0.0f, 0.0f}).SetSize({0.5f, 0.5f});
    s.Draw();

    // The sprite at x = -1.5 is red from -2.5 to -1.5 and blue from there to -0.5, so each probe
    // is in the middle of a half. The flipped copy must show the opposite colours.
    EXPECT_EQ(s.AtWorld({-2.0f, 1.0f}), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(s.AtWorld({-1.0f, 1.0f}), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(s.AtWorld({1.0f, 1.0f}), (Rgba{0, 0, 255, 255}));  // mirrored
    EXPECT_EQ(s.AtWorld({2.0f, 1.0f}), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(s.AtWorld({-2.0f, -1.0f}), (Rgba{10, 20, 30, 255}));
    // Checker 2 x 2: top-left cell is colour b (cells counted from the bottom-left).
    EXPECT_EQ(s.AtWorld({1.25f, -1.25f}), (Rgba{255, 255, 255, 255}));
    // Each checker cell is half a unit wide, so probes 0.25 from the centre fall in the middle of
    // a cell, away from the seams.
    EXPECT_EQ(s.AtWorld({1.75f, -1.25f}), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(s.AtWorld({1.25f, -0.75f}), (Rgba{0, 0, 0, 255}));
    // A missing sprite shows as magenta and says so once.
    EXPECT_EQ(s.AtWorld({0.0f, 0.0f}), (Rgba{255, 0, 255, 255}));
    EXPECT_TRUE(log.AnyContaining("sprite 'NoSuchSprite' is not defined"));
    // The library is shared by the whole process, so these definitions would otherwise reach later
    // tests.
    engine::SpriteLibrary::Reset();
}

TEST(OffscreenDraw, APngBesideTheDefinitionIsDrawnInsteadOfItsShapes) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir / "sprites");
    {
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the library reads it.
        std::ofstream(dir / "sprites.json") << R"({"sprites": {
            "Crate": { "size": [1, 1], "shape": "rect", "fill": "#ff0000" },
            "Plain": { "size": [1, 1], "shape": "rect", "fill": "#ff0000" } }})";
    }
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // One flat colour, different from the red fill in the definition, so scaling the 4 x 4 image
    // to the sprite's size cannot change the result.
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 20, 200, 120, 255));
    ASSERT_EQ(IMG_SavePNG(png, (dir / "sprites/Crate.png").c_str()), 0);
    SDL_FreeSurface(png);
    // The new root has to be in place before the library looks sprites up again. No load is
    // requested here; the lookups after the reset must find the new definitions.
    ASSERT_TRUE(engine::Content::SetRoot(dir.path()));
    engine::SpriteLibrary::Reset();

    OffscreenScene s;
    ASSERT_TRUE(s.backend) << s.error;
    // Plain has the same definition but no image, so it shows that red shapes are still drawn
    // where there is no PNG.
    for (auto [name, x] : {std::pair{"Crate", -1.0f}, std::pair{"Plain", 1.0f}}) {
        auto& go = s.world.CreateObject(name);
        go.transform().SetPosition({x, 0});
        go.AddComponent<engine::SpriteRenderer>().SetSprite(name);
    }
    s.Draw();
    EXPECT_EQ(s.AtWorld({-1.0f, 0.0f}), (Rgba{20, 200, 120, 255}));
    EXPECT_EQ(s.AtWorld({1.0f, 0.0f}), (Rgba{255, 0, 0, 255}));
    engine::SpriteLibrary::Reset();
    // Puts the normal content folder back for the tests that follow.
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
}

TEST(OffscreenDraw, LinesRunFromStartToEndColour) {
    OffscreenScene s;
    ASSERT_TRUE(s.backend) << s.error;
    auto& go = s.world.CreateObject("line");
    auto& l = go.AddComponent<engine::LineRenderer>();
    l.points = {{-2.0f, 0.0f}, {2.0f, 0.0f}};
    l.width = 0.2f;
    l.SetColors(Color::Bytes(255, 0, 0), Color::Bytes(0, 0, 255));
    s.Draw();
    Rgba left = s.AtWorld({-1.9f, 0.0f}), right = s.AtWorld({1.9f, 0.0f});
    EXPECT_GT(left.r, 240);
    EXPECT_LT(left.b, 15);
    EXPECT_GT(right.b, 240);
    EXPECT_LT(right.r, 15);
    // With a width of 0.2 the line reaches only 0.1 above its points.
    EXPECT_EQ(s.AtWorld({0.0f, 0.3f}), (Rgba{10, 20, 30, 255}));  // outside the width
}

TEST(OffscreenDraw, TextIsDrawnInWorldSpace) {
    OffscreenScene s;
    ASSERT_TRUE(s.backend) << s.error;
    auto& go = s.world.CreateObject("text");
    auto& t = go.AddComponent<engine::TextRenderer>();
    t.text = "HELLO";
    t.fontSize = 0.8f;
    t.textColor = Color::Bytes(255, 255, 0);
    s.Draw();
    // Checked first, so a machine without the font fails with a clear message and not with a pixel
    // count of 0.
    ASSERT_TRUE(s.backend->fontError().empty()) << s.backend->fontError();
    int yellow = 0;
    for (std::size_t i = 0; i < s.pixels.size(); i += 4)
        if (s.pixels[i] > 200 && s.pixels[i + 1] > 200 && s.pixels[i + 2] < 60) ++yellow;
    EXPECT_GT(yellow, 200);
    glm::vec2 size = s.backend->MeasureText("HELLO", {48.0f});
    EXPECT_GT(size.x, 100.0f);
    EXPECT_GT(size.y, 40.0f);
}

TEST(OffscreenDraw, MissingFontIsAClearErrorAndTextIsSkipped) {
    engine::LogCapture log;
    OffscreenScene s;
    ASSERT_TRUE(s.backend) << s.error;
    // The only folder in the list does not exist, so the font cannot be found there.
    s.backend->SetFontLocator(engine::FontLocator({"/nonexistent/fonts"}, false));
    auto& go = s.world.CreateObject("text");
    go.AddComponent<engine::TextRenderer>().text = "HELLO";
    s.Draw();
    // Drawn twice on purpose: the error must be logged once and not on every frame.
    s.Draw();
    const std::string& e = s.backend->fontError();
    EXPECT_NE(e.find("DejaVuSans.ttf"), std::string::npos) << e;
    // The message has to name both the font file and the folder searched, so a user can tell what
    // to install and where.
    EXPECT_NE(e.find("/nonexistent/fonts"), std::string::npos) << e;
    EXPECT_EQ(log.Count(e), 1);
    // Every pixel must still have the background colour. Alpha is fixed at 255 on both sides, so
    // it takes no part in the comparison.
    for (std::size_t i = 0; i < s.pixels.size(); i += 4)
        ASSERT_EQ((Rgba{s.pixels[i], s.pixels[i + 1], s.pixels[i + 2], 255}),
                  (Rgba{10, 20, 30, 255}));
    // Layout still gets a size.
    EXPECT_GT(s.backend->MeasureText("HELLO", {20.0f}).x, 0.0f);
}

TEST(OffscreenDraw, ClipRectsIntersect) {
    OffscreenScene s(100, 100);
    ASSERT_TRUE(s.backend) << s.error;
    auto& b = *s.backend;
    b.BeginFrame(Color::Black());
    b.PushClipRect({10, 10, 50, 50});
    // The rectangles are x, y, width and height: 10 to 60 and 40 to 90, which leaves 40 to 60 on
    // both axes. The white fill covers the whole image, so only clipping can limit it.
    b.PushClipRect({40, 40, 50, 50});
    b.FillRect({0, 0, 100, 100}, Color::White());
    b.PopClipRect();
    b.PopClipRect();
    // Lies outside both clip rectangles, so it appears only if the two pops have removed all
    // clipping.
    b.FillRect({90, 0, 10, 10}, Color::Red());
    b.EndFrame();
    s.pixels = b.ReadPixels();
    EXPECT_EQ(s.At(45, 45), (Rgba{255, 255, 255, 255}));
    // Pixel 35 is inside the first rectangle only and pixel 65 inside the second only. Either
    // would be white if one clip replaced the other.
    EXPECT_EQ(s.At(35, 45), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(s.At(65, 45), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(s.At(95, 5), (Rgba{255, 0, 0, 255}));
}

TEST(OffscreenDraw, GeometryWithBadIndicesDropsOnlyThoseTriangles) {
    OffscreenScene s(100, 100);
    ASSERT_TRUE(s.backend) << s.error;
    auto& b = *s.backend;
    std::vector<engine::Vertex> v = {{{0, 0}, Color::Green(), {}},
                                     {{100, 0}, Color::Green(), {}},
                                     {{0, 100}, Color::Green(), {}}};
    b.BeginFrame(Color::Black());
    // Six indices make two triangles. Index 7 is past the three vertices, so the second triangle
    // is dropped while the first is still drawn.
    b.DrawGeometry(engine::kNoTexture, v, {0, 1, 2, 0, 1, 7});
    b.EndFrame();
    s.pixels = b.ReadPixels();
    EXPECT_EQ(s.At(10, 10), (Rgba{0, 255, 0, 255}));
    // The valid triangle covers the half of the image where x + y is below 100, so this corner
    // stays black.
    EXPECT_EQ(s.At(90, 90), (Rgba{0, 0, 0, 255}));
}

}  // namespace
