/*
 * Paints the scenery behind a level as vertex art, rebuilt for the present view whenever it is
 * drawn. Draw calls Build, which works from back to front: sky bands, the far light, then the
 * palette's layers in order, as continuous ridges or as spaced shapes. Variation comes from hashes
 * of whole-number indices and not from random state, so the same view gives the same picture.
 * DressWorld sets the backdrop up and passes the theme on to the camera and the ground edges.
 */
#include "game/level/WorldBackdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/elements/GroundEdge.h"
#include "game/level/WorldTheme.h"

namespace game {
namespace {

using engine::Color;

constexpr int kMaxShapes = 96;  // per layer and frame, whatever the zoom
constexpr float kRim = 0.08f;   // the lit top line of a ridge, world units

// Value noise in 0..1, smooth between whole numbers.
float Smooth(float u, int seed) {
    const float i = std::floor(u);
    const float f = u - i;
    // Neighbouring cells share the hash at their common whole number, which is what joins them
    // without a jump.
    const float a = Hash01(static_cast<int>(i), seed), b = Hash01(static_cast<int>(i) + 1, seed);
    const float t = (1.0f - std::cos(f * 3.14159265f)) * 0.5f;
    return a + (b - a) * t;
}

struct View {
    float left, right, bottom, top;
    float height() const { return top - bottom; }
};

// A continuous ridge across the view: hills, dunes, rocks.
void Ridge(VertexArt& out, const View& v, const BackdropLayer& layer, float shift, Color top,
           int seed) {
    const float peak = layer.height * v.height();
    // Six samples per spacing, but not more than about 160 columns over the view: with spacing 6
    // and a view 40 wide the step is max(1, 0.25) = 1.
    const float step = std::max(layer.spacing / 6.0f, (v.right - v.left) / 160.0f);
    float x0 = v.left;
    auto y = [&](float x) {
        const float u = (x - shift) / layer.spacing;
        // The crest stays between 55% and 100% of peak, so a valley does not drop to the view's
        // bottom.
        return v.bottom + peak * (0.55f + 0.45f * Smooth(u, seed));
    };
    float y0 = y(x0);
    // The last column may reach past the right edge, which leaves no gap there.
    while (x0 < v.right) {
        const float x1 = x0 + step, y1 = y(x1);
        out.Quad({x0, v.bottom}, {x1, v.bottom}, {x1, y1 - kRim}, {x0, y0 - kRim}, layer.color,
                 layer.color, layer.color, layer.color);
        out.Quad({x0, y0 - kRim}, {x1, y1 - kRim}, {x1, y1}, {x0, y0}, top, top, top, top);
        x0 = x1;
        y0 = y1;
    }
}

// One shape of a spaced layer standing on the view's bottom at x, `h` high.
void Standing(VertexArt& out, const BackdropLayer& layer, float x, float base, float h, float s,
              Color top, const WorldPalette& palette, int i) {
    const Color c = layer.color;
    switch (layer.shape) {
        case Silhouette::Pillars: {
            const float w = s * 0.14f;
            // Half the shaft's width: a spacing of 10 gives a shaft 2.8 wide under a cap 4.2 wide.
            out.Box({x - w, base}, {x + w, base + h}, c);
            out.Box({x - w * 1.5f, base + h}, {x + w * 1.5f, base + h + s * 0.05f}, top);
            out.Box({x - w * 1.5f, base + h * 0.08f}, {x + w * 1.5f, base + h * 0.12f}, c);
            break;
        }
        case Silhouette::Arches: {
            const float w = s * 0.07f, span = s * 0.32f;
            out.Box({x - span - w, base}, {x - span + w, base + h}, c);
            out.Box({x + span - w, base}, {x + span + w, base + h}, c);
            out.Box({x - span - w * 1.6f, base + h}, {x + span + w * 1.6f, base + h + s * 0.09f},
                    top);
            break;
        }
        case Silhouette::Trees: {
            const float w = s * 0.06f;
            out.Box({x - w, base}, {x + w, base + h * 0.35f}, c);
            for (int k = 0; k < 3; k++) {
                // The tiers start at 0.25, 0.47 and 0.69 of h and are 0.4 h tall, so each upper
                // one covers the tip below it and the topmost ends at 1.09 h.
                const float y0 = base + h * (0.25f + 0.22f * static_cast<float>(k));
                const float half = s * (0.32f - 0.07f * static_cast<float>(k));
                out.Triangle({x - half, y0}, {x + half, y0}, {x, y0 + h * 0.4f}, c);
            }
            break;
        }
        case Silhouette::Peaks: {
            const float half = s * 0.5f, crater = s * 0.07f;
            out.Quad({x - half, base}, {x + half, base}, {x + crater, base + h},
                     {x - crater, base + h}, c, c, c, c);
            out.Box({x - crater, base + h - kRim}, {x + crater, base + h}, top);
            out.Disc({x, base + h}, {s * 0.14f, s * 0.08f}, 12, palette.light.WithAlpha(0.45f),
                     palette.light.WithAlpha(0.0f));
            break;
        }
        case Silhouette::Spires: {
            // Between 0.08 and 0.14 of the spacing, tied to the index so that a spire keeps its
            // width as the camera moves.
            const float half = s * (0.08f + 0.06f * Hash01(i, 41));
            out.Triangle({x - half, base}, {x + half, base}, {x, base + h}, c);
            break;
        }
        default:
            break;
    }
}

}  // namespace

void WorldBackdrop::Build(const engine::ViewMapping& view, VertexArt& out) const {
    out.Clear();
    const WorldPalette& palette = WorldOf(world);
    // Half the view in world units, 1920 pixels at 100 per unit giving 9.6; the lower bound keeps
    // a zero scale from dividing by zero.
    const glm::vec2 half = view.outputSize * (0.5f / std::max(view.pixelsPerUnit, 1e-4f));
    const View v{view.center.x - half.x, view.center.x + half.x, view.center.y - half.y,
                 view.center.y + half.y};
    const float vh = v.height(), vw = v.right - v.left;

    // Large areas are filled in flat colours, which the software rasteriser fills fastest: the
    // sky in bands one colour step apart (as fine as a gradient can be), the far light in rings.
    const Color d = palette.skyTop;
    // The widest channel difference in 8-bit steps: a difference of 0.2 gives about 51 bands.
    const float steps =
        std::max({std::abs(d.r - palette.skyBottom.r), std::abs(d.g - palette.skyBottom.g),
                  std::abs(d.b - palette.skyBottom.b)}) *
        255.0f;
    // At least two bands, because t below divides by bands - 1.
    const int bands = std::clamp(static_cast<int>(steps), 2, 160);
    for (int i = 0; i < bands; i++) {
        const float t = static_cast<float>(i) / static_cast<float>(bands - 1);
        const float y0 = v.bottom + vh * static_cast<float>(i) / static_cast<float>(bands);
        const float y1 = v.bottom + vh * static_cast<float>(i + 1) / static_cast<float>(bands);
        out.Box(
            {v.left, y0}, {v.right, y1},
            i + 1 == bands ? palette.skyTop : Color::Lerp(palette.skyBottom, palette.skyTop, t));
    }
    // The far light: rings of the light blended into the sky around it (opaque, flat), and its
    // bright core.
    const glm::vec2 sun{v.left + vw * 0.2f, v.top - vh * 0.24f};
    // The light's centre is 24% below the top, so this is the sky colour at 76% of the height, the
    // one the rings blend out of.
    const Color around = Color::Lerp(palette.skyBottom, palette.skyTop, (sun.y - v.bottom) / vh);
    constexpr int kRings = 7, kSegments = 32;
    for (int r = 0; r < kRings; r++) {
        const float outer = vh * (0.42f - 0.05f * static_cast<float>(r));
        // Each inner radius equals the next ring's outer one, so the rings meet without
        // overlapping; the last one closes at the centre.
        const float inner = r + 1 < kRings ? outer - vh * 0.05f : 0.0f;
        const Color c = Color::Lerp(around, palette.light, 0.035f * static_cast<float>(r + 1));
        for (int i = 0; i < kSegments; i++) {
            const float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
            const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
            const glm::vec2 e0{std::cos(a0), std::sin(a0)}, e1{std::cos(a1), std::sin(a1)};
            out.Quad(sun + e0 * inner, sun + e0 * outer, sun + e1 * outer, sun + e1 * inner, c, c,
                     c, c);
        }
    }
    out.Disc(sun, {vh * 0.06f, vh * 0.06f}, 20, Color::Lerp(around, palette.light, 0.85f),
             Color::Lerp(around, palette.light, 0.85f));

    for (int l = 0; l < static_cast<int>(palette.layers.size()); l++) {
        // A parallax of 1 leaves the layer fixed in the world, and 0 carries it along with the
        // camera.
        const BackdropLayer& layer = palette.layers[l];
        // A point of the layer at u sits at u + shift: it slides by `parallax` of the camera.
        const float shift = view.center.x * (1.0f - layer.parallax);
        const Color top = Color::Lerp(layer.color, palette.light, 0.12f);
        // Layers and themes get different seeds so that their outlines do not repeat each other.
        const int seed = 17 + l * 7 + world * 31;
        const bool ridge = layer.shape == Silhouette::Hills || layer.shape == Silhouette::Dunes ||
                           layer.shape == Silhouette::Rocks;
        if (ridge) {
            Ridge(out, v, layer, shift, top, seed);
            continue;
        }
        const float s = layer.spacing;
        // One extra index on the left, since jitter and width can bring a shape from outside into
        // view. With v.left = -12, no shift and s = 5 this starts at -4.
        const int first = static_cast<int>(std::floor((v.left - shift) / s)) - 1;
        const int last =
            std::min(first + kMaxShapes, static_cast<int>(std::ceil((v.right - shift) / s)) + 1);
        for (int i = first; i <= last; i++) {
            // Jitter of up to a fifth of the spacing either way, taken from the index, so a shape
            // keeps its place in the layer while the camera moves.
            const float x = static_cast<float>(i) * s + shift + (Hash01(i, seed) - 0.5f) * s * 0.4f;
            const float h = layer.height * vh * (0.7f + 0.3f * Hash01(i, seed + 1));
            Standing(out, layer, x, v.bottom, h, s, top, palette, i);
        }
    }
}

engine::Bounds WorldBackdrop::worldBounds() const {
    return {{-1.0e6f, -1.0e6f}, {1.0e6f, 1.0e6f}};  // it fills whatever the camera shows
}

void WorldBackdrop::Draw(engine::RenderContext& ctx) {
    if (ctx.backend->headless()) return;
    Build(ctx.view, art_);
    // A copy, so clearing the offset does not reach the caller's context. The art is already in
    // world coordinates, hence also the identity matrix.
    engine::RenderContext world = ctx;
    world.offset = {0.0f, 0.0f};
    art_.Draw(world, glm::mat3(1.0f), color());
}

WorldBackdrop& DressWorld(engine::World& world, int theme) {
    const WorldPalette& palette = WorldOf(theme);
    engine::GameObject& o = world.CreateObject("Backdrop");
    auto& backdrop = o.AddComponent<WorldBackdrop>();
    backdrop.world = theme;
    backdrop.SetSortingLayer("Background");
    backdrop.SetOrderInLayer(-1000);
    if (engine::GameObject* cam = world.FindWithTag("MainCamera"))
        if (auto* camera = cam->GetComponent<engine::Camera>())
            camera->backgroundColor = palette.skyBottom;
    // Covers just the edges that exist at this moment, so the ground has to be in place before the
    // call to take the theme.
    for (GroundEdge* edge : world.FindObjectsOfType<GroundEdge>())
        edge->SetWorld(theme);
    return backdrop;
}

}  // namespace game
