// Sprite definitions: the game's file loads, bad entries are named and left out, and
// procedural textures are deterministic.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/SpriteLibrary.h"

using engine::SpriteLibrary;

namespace {

// No load is asked for outright: after SetRoot and Reset the library has to read the game's file
// by itself. The log capture comes first so that messages from that load are caught.
TEST(SpriteLibrary, TheGamesSpriteFileLoadsCleanly) {
    engine::LogCapture log;
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    SpriteLibrary::Reset();
    auto names = SpriteLibrary::Names();
    EXPECT_GE(names.size(), 15u);
    for (const char* n : {"Box", "Door/Fire", "Door/Ice", "Spike", "Saw", "Ground/Temple"})
        EXPECT_NE(SpriteLibrary::Find(n), nullptr) << n;
    for (const auto& l : log.lines())
        EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    // The library is shared by the whole process, so it is reset to keep these sprites out of
    // later tests.
    SpriteLibrary::Reset();
}

TEST(SpriteLibrary, BadEntriesAreNamedAndTheRestLoad) {
    engine::LogCapture log;
    int errors = SpriteLibrary::LoadFromText(R"({"sprites": {
        "Good": { "shape": "circle", "fill": "#ffcc00" },
        "BadShape": { "shape": "hexagon" },
        "BadColour": { "shapes": [ { "shape": "rect" }, { "shape": "rect", "fill": "orange" } ] },
        "BadTexture": { "texture": { "type": "plaid" } },
        "ShortPolygon": { "shape": "polygon", "points": [[0, 0], [1, 0]] }
    }})",
                                             "sprites.json");
    // One error for each of the four bad entries; the good one beside them must still load.
    EXPECT_EQ(errors, 4);
    EXPECT_NE(SpriteLibrary::Find("Good"), nullptr);
    EXPECT_EQ(SpriteLibrary::Find("BadShape"), nullptr);
    EXPECT_TRUE(log.AnyContaining("sprites.json: sprite 'BadShape': 'shape' is 'hexagon'"));
    // Shapes are counted from one in messages: the plain rect is shape 1, the one filled with
    // "orange" is shape 2.
    EXPECT_TRUE(log.AnyContaining(
        "sprites.json: sprite 'BadColour', shape 2: 'fill' is not a colour: 'orange'"));
    EXPECT_TRUE(log.AnyContaining("sprite 'BadTexture': 'texture.type' is 'plaid'"));
    EXPECT_TRUE(log.AnyContaining("sprite 'ShortPolygon': a polygon needs 'points'"));

    // Text that cannot be parsed counts as one error for the whole file, and so does valid JSON of
    // the wrong structure, as in the list below.
    EXPECT_EQ(SpriteLibrary::LoadFromText("{not json", "broken.json"), 1);
    EXPECT_TRUE(log.AnyContaining("broken.json: not valid JSON (line 1, column 3: "));
    EXPECT_EQ(SpriteLibrary::LoadFromText(R"({"sprites": []})", "list.json"), 1);
    EXPECT_TRUE(log.AnyContaining("list.json: not a sprite file"));
    // Numbers a float cannot hold leave the sprite out instead of turning into infinity.
    EXPECT_EQ(
        SpriteLibrary::LoadFromText(R"({"sprites": {"Huge": {"size": [1e39, 1]}}})", "huge.json"),
        1);
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so the check has to
    // come before the number is narrowed.
    EXPECT_TRUE(log.AnyContaining("huge.json: sprite 'Huge': 'size' is 1e+39, outside"));
    SpriteLibrary::Reset();
}

TEST(ProceduralTexture, SamePatternSamePixelsAndPatternsDiffer) {
    // The 4 is the scale and the last value, 3, the seed. Below, changing the seed alone must
    // change the noise.
    engine::Pattern p{
        engine::PatternKind::Noise, engine::Color::Black(), engine::Color::White(), 4.0f, 0.0f, 3};
    auto a = engine::ProceduralTexture::Generate(p, 32, 32);
    EXPECT_EQ(a, engine::ProceduralTexture::Generate(p, 32, 32));
    p.seed = 4;
    EXPECT_NE(a, engine::ProceduralTexture::Generate(p, 32, 32));
    for (auto kind : {engine::PatternKind::Stripes, engine::PatternKind::Checker,
                      engine::PatternKind::Gradient, engine::PatternKind::Bricks}) {
        p.kind = kind;
        auto px = engine::ProceduralTexture::Generate(p, 32, 32);
        std::set<std::uint32_t> colours;
        // Four bytes per pixel, so 32 x 32 gives 1024 steps. Red, green and blue are packed into
        // one number and alpha is left out, so a difference in alpha alone does not count as a
        // second colour.
        for (std::size_t i = 0; i < px.size(); i += 4)
            colours.insert(px[i] | px[i + 1] << 8 | px[i + 2] << 16);
        EXPECT_GE(colours.size(), 2u) << static_cast<int>(kind);  // not flat
    }
}

// Shapes and textures at a float's limits, as a sprite or skeleton file may give them (found by
// fuzzing the sprite table): the mesh and the texture keep to their bounds.
TEST(ProceduralTexture, HugeSizesScalesAndSeedsKeepToTheLimits) {
    // 3e38 is just under the largest float, so doubling it already gives infinity.
    engine::Shape ellipse;
    ellipse.kind = engine::ShapeKind::Ellipse;
    ellipse.size = {3e38f, 3e38f};
    EXPECT_EQ(engine::ShapeMesh::Build(ellipse).points.size(), 48u);  // the most segments

    // Each side is capped by itself: the first size is three times as wide as high, yet both sides
    // come out as 256. Infinity has no int value, so the cap must apply before the conversion.
    for (glm::vec2 size : {glm::vec2{3e38f, 1e38f}, glm::vec2{INFINITY, INFINITY}}) {
        int w = 0, h = 0;
        engine::ProceduralTexture::SizeFor(size, w, h);
        EXPECT_EQ(w, 256);
        EXPECT_EQ(h, 256);
    }

    // A scale past 1000 draws as 1000; any seed has its noise.
    for (auto kind : {engine::PatternKind::Stripes, engine::PatternKind::Checker,
                      engine::PatternKind::Noise, engine::PatternKind::Bricks}) {
        // The seed is the largest int, so adding even 1 to it as a signed int would overflow.
        engine::Pattern p{kind, engine::Color::Black(),         engine::Color::White(), 3e38f,
                          0.0f, std::numeric_limits<int>::max()};
        auto huge = engine::ProceduralTexture::Generate(p, 16, 64);
        p.scale = 1000.0f;
        EXPECT_EQ(huge, engine::ProceduralTexture::Generate(p, 16, 64)) << static_cast<int>(kind);
    }
}

TEST(ShapeMesh, ConcavePolygonTrianglesCoverItsArea) {
    // An L shape (area 3) in clockwise order.
    std::vector<glm::vec2> l = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    auto idx = engine::ShapeMesh::Triangulate(l);
    // Cutting a simple polygon of n corners gives n - 2 triangles: 6 corners make 4 triangles, or
    // 12 indices.
    ASSERT_EQ(idx.size(), 12u);
    float area = 0;
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        glm::vec2 a = l[idx[i]], b = l[idx[i + 1]], c = l[idx[i + 2]];
        // Half the cross product of two sides; abs makes the winding irrelevant. The corners
        // (0,0), (0,2), (1,2) give |0 * 2 - 2 * 1| / 2 = 1. Overlapping triangles or a filled
        // notch would push the sum past 3; the full convex outline has area 3.5.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    EXPECT_NEAR(area, 3.0f, 1e-5f);
}

}  // namespace
