// The skeleton's pose: world transforms of a bone chain, keys sampled at exact times, skins
// composed in order, and the skeleton's alpha in what is drawn.
#include <gtest/gtest.h>

#include "engine/anim/AnimTestData.h"
#include "engine/anim/Skeleton.h"
#include "engine/base/Log.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteLibrary.h"

using anim_test::Parse;

namespace {

TEST(Skeleton, WorldTransformsOfAThreeBoneChain) {
    auto data = Parse(R"({"bones": [
        {"name": "root", "x": 1, "y": 2, "rotation": 90},
        {"name": "upper", "parent": "root", "x": 2, "rotation": -90, "scaleX": 2},
        {"name": "lower", "parent": "upper", "x": 1, "y": 0.5, "length": 1}]})");
    ASSERT_TRUE(data);
    engine::Skeleton sk(data);
    sk.UpdateWorldTransform();
    const auto& b = sk.bones();
    struct Expect {
        glm::vec2 position;
        float rotation;
        float a, b, c, d;
    };
    const Expect expected[] = {
        {{1, 2}, 90, 0, -1, 1, 0},
        {{1, 4}, 0, 2, 0, 0, 1},  // (2, 0) turned by 90 degrees from (1, 2); scale 2 along x
        {{3, 4.5f}, 0, 2, 0, 0, 1},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(b[i].data->name);
        EXPECT_NEAR(b[i].worldX, expected[i].position.x, 1e-5);
        EXPECT_NEAR(b[i].worldY, expected[i].position.y, 1e-5);
        EXPECT_NEAR(b[i].worldRotation(), expected[i].rotation, 1e-4);
        EXPECT_NEAR(b[i].a, expected[i].a, 1e-5);
        EXPECT_NEAR(b[i].b, expected[i].b, 1e-5);
        EXPECT_NEAR(b[i].c, expected[i].c, 1e-5);
        EXPECT_NEAR(b[i].d, expected[i].d, 1e-5);
    }
    // The lower bone's tip: its length along its x axis, doubled by the upper bone's scale.
    EXPECT_NEAR(b[2].tip().x, 5.0f, 1e-5);
    EXPECT_NEAR(b[2].tip().y, 4.5f, 1e-5);

    // Turning the root turns the whole chain about the root.
    sk.FindBone("root")->rotation = 0;
    sk.UpdateWorldTransform();
    // upper at (3, 2) turned -90 with scale (2, 1): (1, 0.5) -> (0.5, -2) from it.
    EXPECT_NEAR(b[2].worldX, 3.5f, 1e-5);
    EXPECT_NEAR(b[2].worldY, 0.0f, 1e-5);
}

TEST(Skeleton, KeysAreSampledExactlyAtTheirTimes) {
    auto data = Parse(anim_test::OneBone(R"({"move": {"bones": {"b": {
        "translate": [{"time": 0, "x": 0}, {"time": 1, "x": 10, "curve": "stepped"},
                      {"time": 2, "x": 20, "curve": [0.25, 0, 0.75, 1]}, {"time": 3, "x": 40}],
        "rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": -170}]}}}})"));
    ASSERT_TRUE(data);
    engine::Skeleton sk(data);
    const engine::Animation& move = *data->FindAnimation("move");
    EXPECT_FLOAT_EQ(move.duration, 3.0f);
    struct Case {
        float time, x;
    };
    const Case cases[] = {
        {0.0f, 0},  {0.5f, 5},   {1.0f, 10},  // linear, exact at the key
        {1.5f, 10}, {1.99f, 10},              // stepped holds until the next key
        {2.0f, 20}, {2.5f, 30},               // symmetric Bezier: half way at half time
        {3.0f, 40}, {9.0f, 40},               // after the last key: the last value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        sk.SetBonesToSetupPose();
        move.Apply(sk, c.time, 1.0f);
        EXPECT_NEAR(sk.bones()[0].x, c.x, 1e-4);
    }
    // The Bezier eases in: at a quarter of its segment it is behind the straight line.
    sk.SetBonesToSetupPose();
    move.Apply(sk, 2.25f, 1.0f);
    EXPECT_LT(sk.bones()[0].x, 25.0f);
    EXPECT_GT(sk.bones()[0].x, 20.0f);
    // Rotation takes the short way: 170 -> -170 passes 180, not 0.
    sk.SetBonesToSetupPose();
    move.Apply(sk, 0.5f, 1.0f);
    EXPECT_NEAR(std::abs(sk.bones()[0].rotation), 180.0f, 1e-3);
}

// A skeleton whose "head" and "weapon" slots are dressed by skins.
const char* kSkinned = R"({"bones": [{"name": "b"}],
    "slots": [{"name": "head", "bone": "b", "attachment": "head"},
              {"name": "weapon", "bone": "b", "attachment": "weapon"}],
    "skins": {
      "default": {"head": {"head": {"shape": "rect", "fill": "#808080"}}},
      "Char/B1": {"head": {"head": {"shape": "rect", "fill": "#ff0000"}}},
      "Char/B2": {"head": {"head": {"shape": "rect", "fill": "#0000ff"}}},
      "Weapon/S1": {"weapon": {"weapon": {"shape": "rect", "fill": "#00ff00"}},
                    "head": {"head": {"shape": "rect", "fill": "#ffff00"}}}}})";

std::vector<engine::Color> SlotColours(const engine::Skeleton& sk) {
    engine::SkeletonMesh mesh;
    sk.FillMesh(mesh);
    std::vector<engine::Color> out;
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 4)  // one rect per slot
        out.push_back(mesh.vertices[i].color);
    return out;
}

TEST(Skeleton, ComposedSkinsLaterSkinsWinPerSlot) {
    auto data = Parse(kSkinned);
    ASSERT_TRUE(data);
    engine::Skeleton sk(data);
    const engine::Color grey = engine::Color::Hex("#808080"), red = engine::Color::Red(),
                        blue = engine::Color::Blue(), green = engine::Color::Green(),
                        yellow = engine::Color::Yellow();
    // No skin: the default skin's head, and no weapon.
    EXPECT_EQ(SlotColours(sk), (std::vector<engine::Color>{grey}));
    struct Case {
        std::vector<std::string> skins;
        std::vector<engine::Color> drawn;
    };
    const Case cases[] = {
        {{"Char/B1"}, {red}},
        {{"Char/B1", "Char/B2"}, {blue}},
        {{"Char/B2", "Char/B1"}, {red}},
        {{"Char/B1", "Weapon/S1"}, {yellow, green}},  // the weapon skin also has a head
        {{"Weapon/S1", "Char/B1"}, {red, green}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.skins));
        sk.SetSkin(sk.ComposeSkin("look", c.skins));
        sk.SetSlotsToSetupPose();
        EXPECT_EQ(SlotColours(sk), c.drawn);
    }
    // The data's own skins are unchanged by composing.
    EXPECT_EQ(data->FindSkin("Char/B1")->size(), 1u);

    engine::LogCapture log;
    EXPECT_FALSE(sk.SetSkin("Char/B99"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "skeleton 'test.json': no skin 'Char/B99'"));
    auto partial = sk.ComposeSkin("look", {"Char/B2", "Weapon/S9"});
    EXPECT_TRUE(log.Has("skeleton 'test.json': no skin 'Weapon/S9' to compose 'look'"));
    sk.SetSkin(partial);
    EXPECT_EQ(SlotColours(sk), (std::vector<engine::Color>{blue}));
}

TEST(Skeleton, AlphaAndSlotColoursMultiplyTheDrawnColours) {
    auto data = Parse(R"({"bones": [{"name": "b"}],
        "slots": [{"name": "s", "bone": "b", "attachment": "sq", "color": "#ffffff80"}],
        "skins": {"default": {"s": {"sq": {"shape": "rect", "fill": "#ff8000",
                                           "color": "#ffffffff"}}}}})");
    ASSERT_TRUE(data);
    engine::Skeleton sk(data);
    struct Case {
        float alpha;
        float drawnAlpha;
    };
    for (Case c : {Case{1.0f, 128 / 255.0f}, Case{0.5f, 64 / 255.0f}, Case{0.0f, -1}}) {
        SCOPED_TRACE(c.alpha);
        sk.SetAlpha(c.alpha);
        engine::SkeletonMesh mesh;
        sk.FillMesh(mesh);
        if (c.drawnAlpha < 0) {
            EXPECT_TRUE(mesh.vertices.empty());  // fully transparent: nothing to draw
            continue;
        }
        ASSERT_EQ(mesh.vertices.size(), 4u);
        for (const auto& v : mesh.vertices) {
            EXPECT_NEAR(v.color.a, c.drawnAlpha, 1e-3);
            EXPECT_NEAR(v.color.r, 1.0f, 1e-6);
            EXPECT_NEAR(v.color.g, 128 / 255.0f, 1e-3);
        }
    }
}

TEST(Skeleton, ImageAttachmentsDrawTheirSpritePlacedOnTheBone) {
    engine::LogCapture log;
    engine::SpriteDef def;
    def.size = {2, 1};
    def.pivot = {0, 0};
    engine::Shape back;
    back.size = {2, 1};
    back.pivot = {0, 0};
    back.fill = engine::Color::Green();
    def.shapes.push_back(back);
    engine::SpriteLibrary::Define("AnimTestSword", def);
    auto data = Parse(R"({"bones": [{"name": "b", "x": 10}],
        "slots": [{"name": "s", "bone": "b", "attachment": "sword"},
                  {"name": "t", "bone": "b", "attachment": "lost"}],
        "skins": {"default": {
          "s": {"sword": {"type": "image", "sprite": "AnimTestSword", "size": [4, 2],
                          "rotation": 90}},
          "t": {"lost": {"type": "image", "sprite": "AnimTestNoSuchSprite"}}}}})");
    ASSERT_TRUE(data);
    engine::Skeleton sk(data);
    engine::SkeletonMesh mesh;
    sk.FillMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 8u);  // the sword's rect, then the magenta box
    engine::Bounds sword = engine::Bounds::Around(mesh.vertices[0].position);
    for (int i = 0; i < 4; ++i) {
        sword.Encapsulate(mesh.vertices[i].position);
        EXPECT_EQ(mesh.vertices[i].color, engine::Color::Green());
    }
    // Drawn at 4 x 2 from its pivot, turned 90 degrees, on the bone at x = 10.
    EXPECT_NEAR(sword.min.x, 8.0f, 1e-4);
    EXPECT_NEAR(sword.max.x, 10.0f, 1e-4);
    EXPECT_NEAR(sword.min.y, 0.0f, 1e-4);
    EXPECT_NEAR(sword.max.y, 4.0f, 1e-4);
    EXPECT_EQ(mesh.vertices[4].color, (engine::Color{1, 0, 1, 1}));
    sk.FillMesh(mesh);
    EXPECT_EQ(log.Count("attachment 'lost': sprite 'AnimTestNoSuchSprite' is not defined in the "
                        "sprite definitions"),
              1);
    engine::SpriteLibrary::Reset();
}

}  // namespace
