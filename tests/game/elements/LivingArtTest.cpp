// The living art of a level: the pools' surfaces and splashes, the ground's finished edge and
// the world backdrops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/elements/GroundEdge.h"
#include "game/elements/LiquidPool.h"
#include "game/level/WorldBackdrop.h"
#include "game/level/WorldTheme.h"

namespace {

using engine::Color;
using game::LiquidKind;
using game::LiquidRenderer;
using game::VertexArt;

// The tests loop over this array, and the numbers in a "look alike" message are indices into it: 0
// is water, 3 is snow.
constexpr LiquidKind kKinds[] = {LiquidKind::Water, LiquidKind::Lava, LiquidKind::Tar,
                                 LiquidKind::Snow};

// Builds one pool's picture at a given time without running any frames. The world dies on return,
// but the art is a separate object returned by value, so it stays usable.
VertexArt PoolAt(LiquidKind kind, double time, glm::vec2 size = {6.0f, 0.6f}) {
    engine::World world;
    auto& pool = world.CreateObject("pool").AddComponent<LiquidRenderer>();
    pool.kind = kind;
    pool.size = size;
    VertexArt art;
    pool.Build(time, art);
    return art;
}

// Compares vertex by vertex in drawing order. Positions may differ by 1e-5, colours must match
// exactly, and a different vertex count already makes two pictures differ.
bool SamePicture(const VertexArt& a, const VertexArt& b) {
    if (a.points().size() != b.points().size()) return false;
    for (std::size_t i = 0; i < a.points().size(); i++) {
        const auto& p = a.points()[i];
        const auto& q = b.points()[i];
        if (glm::length(p.at - q.at) > 1e-5f || !(p.color == q.color)) return false;
    }
    return true;
}

// Mean colour of the vertices weighted by alpha, whatever area they cover. An opaque red and a
// half-transparent blue vertex give about (0.67, 0, 0.33). The art needs at least one vertex with
// alpha above zero, or this divides by zero.
Color Average(const VertexArt& art) {
    Color sum{0, 0, 0, 0};
    for (const auto& p : art.points()) {
        sum.r += p.color.r * p.color.a;
        sum.g += p.color.g * p.color.a;
        sum.b += p.color.b * p.color.a;
        sum.a += p.color.a;
    }
    return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1.0f};
}

// Sum of the red, green and blue differences, so black and white are 3 apart. Alpha is ignored.
float Distance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(LivingPools, EveryKindMovesOnItsOwnAndLooksItsOwn) {
    for (LiquidKind kind : kKinds) {
        SCOPED_TRACE(game::LiquidOf(kind).name);
        // Snow has to change as well, although its surface height stays fixed in the next test, so
        // its movement must come from some other part of the picture.
        const VertexArt now = PoolAt(kind, 10.0), later = PoolAt(kind, 10.4);
        ASSERT_FALSE(now.empty());
        EXPECT_FALSE(SamePicture(now, later)) << "the picture does not change over frames";
    }
    // Two pools never share a colour scheme; snow is far from water.
    std::vector<Color> looks;
    for (LiquidKind kind : kKinds)
        looks.push_back(Average(PoolAt(kind, 3.0)));
    // Starting j after i compares each pair once and no look with itself: six pairs for four
    // kinds.
    for (std::size_t i = 0; i < looks.size(); i++)
        for (std::size_t j = i + 1; j < looks.size(); j++)
            EXPECT_GT(Distance(looks[i], looks[j]), 0.35f) << i << " and " << j << " look alike";
}

TEST(LivingPools, LiquidsWaveButSnowStaysStill) {
    engine::World world;
    auto& pool = world.CreateObject("pool").AddComponent<LiquidRenderer>();
    pool.size = {4.0f, 0.5f};
    for (LiquidKind kind : kKinds) {
        SCOPED_TRACE(game::LiquidOf(kind).name);
        // The same pool is switched from kind to kind, so SurfaceAt has to follow the current
        // value of kind.
        pool.kind = kind;
        float moved = 0.0f;
        // The largest change of three places counts, so a wave that happens to be equally high at
        // both times in one place does not fail the test.
        for (float x : {-1.5f, -0.3f, 0.8f})
            moved = std::max(moved, std::abs(pool.SurfaceAt(x, 2.0) - pool.SurfaceAt(x, 3.5)));
        if (kind == LiquidKind::Snow)
            EXPECT_EQ(moved, 0.0f);
        else
            EXPECT_GT(moved, 0.002f);
        // The surface never rises out of the pool's rectangle or sinks through its floor.
        for (double t : {0.0, 1.3, 77.7})
            for (float x = -2.0f; x <= 2.0f; x += 0.25f) {
                // The pool is 0.5 high and centred on its origin, so its top is at 0.25 and its
                // floor at -0.25. The surface may touch the top but not the floor.
                EXPECT_LE(pool.SurfaceAt(x, t), 0.25f + 1e-5f);
                EXPECT_GT(pool.SurfaceAt(x, t), -0.25f);
            }
    }
}

// Three points make one triangle, so the limit for the 400-unit pool means fewer than 9000
// vertices. Detail therefore cannot grow freely with the width.
TEST(LivingPools, DrawingStaysSmallForAnyPool) {
    for (LiquidKind kind : kKinds) {
        SCOPED_TRACE(game::LiquidOf(kind).name);
        EXPECT_TRUE(PoolAt(kind, 1.0, {0.0f, 0.5f}).empty()) << "a pool of no width draws nothing";
        const std::size_t small = PoolAt(kind, 1.0, {0.05f, 0.05f}).points().size();
        EXPECT_GT(small, 0u);
        // A very long pool keeps a bounded number of triangles.
        EXPECT_LT(PoolAt(kind, 1.0, {400.0f, 1.0f}).points().size() / 3, 3000u);
    }
}

// A pool with its splash, and a body of `tag` falling into it from above.
struct SplashScene {
    explicit SplashScene(LiquidKind kind, const char* tag) {
        engine::GameObject& pool = world.CreateObject("pool");
        // A trigger reports the body without stopping it. It has the same size as the splash is
        // given below, so both agree on where the surface is.
        pool.AddComponent<engine::BoxCollider2D>(glm::vec2{4.0f, 0.6f}).SetTrigger(true);
        splash = &game::PoolSplash::AddTo(pool, kind, {4.0f, 0.6f});
        engine::GameObject& body = world.CreateObject("body");
        body.SetTag(tag);
        // The body's underside starts at y 1.25 and the pool's surface is at 0.3, so it falls 0.95
        // before it touches the liquid.
        body.transform().SetPosition({1.0f, 1.5f});
        body.AddComponent<engine::Rigidbody2D>();
        body.AddComponent<engine::BoxCollider2D>(glm::vec2{0.5f, 0.5f});
    }
    // Steps the world at 60 frames a second; 0.6 s is about 36 frames.
    void Seconds(double s) {
        for (double t = 0; t < s; t += 1.0 / 60.0)
            world.Frame(1.0 / 60.0);
    }
    engine::World world;
    // Points to a component that belongs to the world above, so it is valid only as long as this
    // scene.
    game::PoolSplash* splash = nullptr;
};

TEST(PoolSplashes, CharactersAndBoxesSplashAndTheFireBoySteamsInWater) {
    // Only the pair of water and "Player" steams: the same tag in lava and "PlayerIce" in water
    // just splash. The untagged body shows that falling in is not enough without a known tag.
    struct Case {
        LiquidKind kind;
        const char* tag;
        bool splashes, steams;
    } cases[] = {
        {LiquidKind::Water, "Player", true, true},
        {LiquidKind::Water, "PlayerIce", true, false},
        {LiquidKind::Lava, "Player", true, false},
        {LiquidKind::Tar, "box", true, false},
        {LiquidKind::Water, "Untagged", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::LiquidOf(c.kind).name) + " " + c.tag);
        SplashScene s(c.kind, c.tag);
        EXPECT_FALSE(s.splash->splash->playing()) << "nothing splashes before anything falls in";
        s.Seconds(0.6);
        // Only whether there was a splash is checked, not how many a body causes.
        EXPECT_EQ(s.splash->splashes > 0, c.splashes);
        if (c.splashes) {
            EXPECT_GT(s.splash->splash->emittedCount(), 0);
            // The splash is where the body went in, on the surface.
            EXPECT_NEAR(s.splash->splash->transform().localPosition().x, 1.0f, 0.05f);
            // Half the pool's height of 0.6, measured from its centre.
            EXPECT_NEAR(s.splash->splash->transform().localPosition().y, 0.3f, 1e-4f);
        }
        // A pool may have no steam emitter at all, which counts as not steaming.
        const engine::ParticleEmitter* steam = s.splash->steam.get();
        EXPECT_EQ(steam != nullptr && steam->playing(), c.steams);
    }
}

TEST(GroundEdges, EachWorldFinishesItsGroundItsOwnWayInsideItsShape) {
    // A wide floor, a tall wall, a thin ledge and a tiny block, so that trim made for a large
    // shape is also tried where there is hardly room for it.
    const glm::vec2 sizes[] = {{12.0f, 2.0f}, {1.0f, 10.0f}, {3.0f, 0.2f}, {0.2f, 0.2f}};
    std::vector<Color> looks;
    for (int w = 0; w < static_cast<int>(game::kWorlds.size()); w++) {
        SCOPED_TRACE(game::kWorlds[w].name);
        engine::World world;
        auto& edge = world.CreateObject("ground").AddComponent<game::GroundEdge>();
        edge.SetWorld(w);
        for (glm::vec2 size : sizes) {
            // The size changes on a component that has already drawn, so art() must give a picture
            // for the new size and not the earlier one.
            edge.size = size;
            const VertexArt& art = edge.art();
            ASSERT_FALSE(art.empty());
            // Nothing reaches past the shape further than a lip or a blade of grass.
            for (const auto& p : art.points()) {
                // The slack is 0.06 at each side and 0.16 on top, with practically none below. The
                // 12 by 2 floor may reach x 6.06 and y 1.16, but not under y -1.
                EXPECT_LE(std::abs(p.at.x), size.x * 0.5f + 0.06f);
                EXPECT_GE(p.at.y, -size.y * 0.5f - 1e-4f);
                EXPECT_LE(p.at.y, size.y * 0.5f + 0.16f);
            }
        }
        // The loop leaves the smallest size set. Going back to the first one compares all worlds
        // on the same shape.
        edge.size = sizes[0];
        looks.push_back(Average(edge.art()));
    }
    for (std::size_t i = 0; i < looks.size(); i++)
        for (std::size_t j = i + 1; j < looks.size(); j++)
            EXPECT_GT(Distance(looks[i], looks[j]), 0.1f) << i << " and " << j << " look alike";
}

// The world x of every vertex of that colour.
std::vector<float> XsOf(const VertexArt& art, Color c) {
    // The colour must match exactly, so this finds a layer only if it is drawn in its unchanged
    // palette colour. An empty result means that nothing has that colour.
    std::vector<float> xs;
    for (const auto& p : art.points())
        if (p.color == c) xs.push_back(p.at.x);
    return xs;
}

TEST(WorldBackdrops, EveryWorldDrawsItsSkyAndThreeLayersThatSlideByTheirParallax) {
    for (int w = 0; w < static_cast<int>(game::kWorlds.size()); w++) {
        const game::WorldPalette& palette = game::kWorlds[w];
        SCOPED_TRACE(palette.name);
        engine::World world;
        auto& backdrop = world.CreateObject("backdrop").AddComponent<game::WorldBackdrop>();
        backdrop.world = w;
        engine::ViewMapping view;
        view.outputSize = {1280.0f, 720.0f};
        // At 60 pixels a unit the view is about 21.3 units wide and 12 high, so the first picture
        // covers x 9.3 to 30.7.
        view.pixelsPerUnit = 60.0f;
        VertexArt here, there;
        view.center = {20.0f, -8.0f};
        backdrop.Build(view, here);
        const float moved = 3.0f;
        view.center.x += moved;
        backdrop.Build(view, there);

        EXPECT_FALSE(XsOf(here, palette.skyTop).empty());
        EXPECT_FALSE(XsOf(here, palette.skyBottom).empty());
        // Starts below zero so that a farthest layer with parallax 0 still passes the strict
        // comparison.
        float lastParallax = -1.0f;
        int checkedSlides = 0;
        for (const game::BackdropLayer& layer : palette.layers) {
            EXPECT_GT(layer.parallax, lastParallax) << "layers go from far to near";
            lastParallax = layer.parallax;
            const std::vector<float> a = XsOf(here, layer.color), b = XsOf(there, layer.color);
            ASSERT_FALSE(a.empty()) << "a layer is not drawn";
            EXPECT_GT(Distance(layer.color, palette.skyBottom), 0.05f);
            // Ridges are sampled along the view; standing shapes keep their vertices, which
            // must slide by (1 - parallax) of the camera's move in the world.
            if (layer.shape == game::Silhouette::Hills || layer.shape == game::Silhouette::Dunes ||
                layer.shape == game::Silhouette::Rocks)
                continue;
            checkedSlides++;
            // With parallax 0.25 a shape slides 3 * 0.75 = 2.25 units. At 0 it would keep up with
            // the camera, at 1 it would stay fixed in the world.
            const float slide = moved * (1.0f - layer.parallax);
            int found = 0, inside = 0;
            for (float x : a) {
                // The centre is already 23 here, so only x 14 to 28 is checked. Slid by up to 3
                // units, these vertices still lie inside the second view, whereas shapes near the
                // edges may be drawn in one picture only.
                if (x < view.center.x - 9.0f || x > view.center.x + 5.0f) continue;
                inside++;
                found += std::any_of(b.begin(), b.end(),
                                     [&](float y) { return std::abs(y - (x + slide)) < 1e-3f; });
            }
            // Without this, a layer with no vertex in the window would pass as 0 equal to 0.
            ASSERT_GT(inside, 0);
            EXPECT_EQ(found, inside);
        }
        // Ridge layers skip the slide check, so each world needs at least one layer of standing
        // shapes for its parallax to be tested.
        EXPECT_GT(checkedSlides, 0);
    }
}

TEST(WorldBackdrops, DressingALevelGivesItsCameraTheSkyAndItsGroundTheWorld) {
    engine::World world;
    engine::GameObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<engine::Camera>();
    auto& edge = world.CreateObject("floor").AddComponent<game::GroundEdge>();
    // DressWorld gets only the world and an index, so it has to find the camera and the ground
    // edge itself. Both must exist before this call.
    game::WorldBackdrop& backdrop = game::DressWorld(world, 2);
    EXPECT_EQ(backdrop.world, 2);
    EXPECT_EQ(backdrop.sortingLayerName(), "Background");
    EXPECT_EQ(camera.backgroundColor, game::kWorlds[2].skyBottom);
    EXPECT_EQ(edge.world(), 2);
    EXPECT_STREQ(game::WorldOf(9).name, game::kWorlds[0].name) << "out of range: the first world";
}

}  // namespace
