/*
 * Builds and draws the trimmed border laid over a rectangle of ground: side and foot shading, a
 * band along the top in the theme's style, and an ink outline. BuildEdge turns a size and a
 * palette into coloured triangles, quads and boxes in local units, centred on the object. art()
 * caches that picture and rebuilds it when the size or the world number has changed, and Draw
 * sends it out with the object's transform and colour. Bounds come from the size alone, so asking
 * for them builds nothing.
 */
#include "game/elements/GroundEdge.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "game/level/WorldTheme.h"

namespace game {
namespace {

using engine::Color;

constexpr Color kLight = Color::Bytes(255, 255, 255, 40);
constexpr Color kShade = Color::Bytes(0, 0, 0, 56);

// Refills `out` from scratch. The hash arguments are widths, indices and constants, so the same
// size and palette give the same picture on each rebuild.
void BuildEdge(VertexArt& out, glm::vec2 size, const WorldPalette& world) {
    out.Clear();
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // Written as a negated test so that a NaN size is refused along with zero and negative ones;
    // the art is then left empty.
    if (!(hx > 0.0f && hy > 0.0f)) return;
    const Color clear = Color::Clear();

    // The body's shading: light from the upper left.
    const float side = std::min(0.14f, size.x * 0.2f);
    // Shading widths shrink with small bodies: the sides reach their full 0.14 at a width of 0.7,
    // the foot its 0.22 at a height of about 0.73.
    const float foot = std::min(0.22f, size.y * 0.3f);
    out.Quad({-hx, -hy}, {-hx + side, -hy}, {-hx + side, hy}, {-hx, hy}, kLight, clear, clear,
             kLight);
    out.Quad({hx - side, -hy}, {hx, -hy}, {hx, hy}, {hx - side, hy}, clear, kShade, kShade, clear);
    out.Box({-hx, -hy}, {hx, -hy + foot}, kShade, clear);

    // The band along the top, its shadow, lit top line and dark lower line.
    const float t = std::min(kEdgeThickness, size.y * 0.5f);
    // The thickness is capped at half the height, so the band never starts below the centre line.
    const float base = hy - t;
    const bool lip = world.edge == EdgeStyle::StoneCaps || world.edge == EdgeStyle::Grass;
    // Stone and grass jut out past the sides by 5% of the width, at most 0.05; the other styles
    // stay flush.
    const float over = lip ? std::min(0.05f, size.x * 0.05f) : 0.0f;
    out.Box({-hx, std::max(-hy, base - 0.14f)}, {hx, base}, clear, world.edgeDark.WithAlpha(0.55f));
    out.Box({-hx - over, base}, {hx + over, hy}, world.edgeFill);
    out.Box({-hx - over, base}, {hx + over, base + 0.04f}, world.edgeDark);
    out.Box({-hx - over, hy - 0.05f}, {hx + over, hy}, world.edgeLight);

    switch (world.edge) {
        case EdgeStyle::StoneCaps: {
            // Cap stones about a unit long, their joints shadowed.
            float x = -hx + 0.5f + 0.5f * Hash01(static_cast<int>(size.x * 10.0f), 3);
            // Width 3 puts the first joint 0.5 to 1 from the left side for a hash of 0 to 1.
            // Stopping 0.2 short of the right side avoids a sliver of stone.
            for (int i = 0; x < hx - 0.2f; i++) {
                out.Box({x - 0.02f, base + 0.04f}, {x + 0.02f, hy - 0.05f}, world.edgeDark);
                out.Box({x + 0.02f, base + 0.04f}, {x + 0.05f, hy - 0.05f},
                        world.edgeLight.WithAlpha(0.6f));
                x += 0.7f + 0.5f * Hash01(i, 4);
            }
            break;
        }
        case EdgeStyle::Grass: {
            // Blades along the top and tufts hanging over the lip.
            const int blades = std::clamp(static_cast<int>(size.x / 0.13f), 1, 600);
            // Width 2 gives 15 blades over 2.1 units with the overhang, so 0.14 each. The lower
            // clamp of 1 keeps this division valid on tiny widths.
            const float step = (size.x + 2.0f * over) / static_cast<float>(blades);
            for (int i = 0; i < blades; i++) {
                const float x = -hx - over + step * (static_cast<float>(i) + 0.5f);
                const float h = 0.05f + 0.1f * Hash01(i, 5);
                const float lean = (Hash01(i, 6) - 0.5f) * 0.06f;
                out.Triangle({x - 0.05f, hy - 0.02f}, {x + 0.05f, hy - 0.02f}, {x + lean, hy + h},
                             world.edgeFill, world.edgeFill, world.edgeLight);
            }
            const int tufts = std::clamp(static_cast<int>(size.x / 0.32f), 1, 300);
            const float tuftStep = size.x / static_cast<float>(tufts);
            for (int i = 0; i < tufts; i++) {
                const float x = -hx + tuftStep * (static_cast<float>(i) + 0.5f);
                // The cap at base + hy is the distance down to the body's foot, so a tuft on a
                // thin platform can't hang out below it.
                const float d = std::min(0.05f + 0.06f * Hash01(i, 7), base + hy);
                out.Triangle({x - tuftStep * 0.45f, base + 0.02f}, {x, base - d},
                             {x + tuftStep * 0.45f, base + 0.02f}, world.edgeFill);
            }
            break;
        }
        case EdgeStyle::EmberCrust: {
            // A glowing seam under the crust and glowing cracks through it.
            const Color ember = world.edgeLight;
            out.Box({-hx, std::max(-hy, base - 0.12f)}, {hx, base}, ember.WithAlpha(0.0f),
                    ember.WithAlpha(0.45f));
            out.Box({-hx, base}, {hx, base + 0.035f}, ember);
            float x = -hx + 0.4f + 0.6f * Hash01(static_cast<int>(size.x * 10.0f), 8);
            for (int i = 0; x < hx - 0.15f; i++) {
                // Between 0.4 and 0.8 of the band's thickness for a hash of 0 to 1, so a crack
                // ends inside the crust.
                const float h = t * (0.4f + 0.4f * Hash01(i, 9));
                out.Triangle({x - 0.04f, base + 0.03f}, {x + 0.04f, base + 0.03f},
                             {x + (Hash01(i, 10) - 0.5f) * 0.12f, base + h}, ember, ember,
                             ember.WithAlpha(0.2f));
                x += 0.9f + 0.9f * Hash01(i, 11);
            }
            break;
        }
        case EdgeStyle::SandRipples: {
            // Two staggered rows of ripple lines in the drift.
            for (int row = 0; row < 2; row++) {
                const float y = base + t * (row == 0 ? 0.38f : 0.66f);
                float x = -hx + 0.15f + 0.35f * static_cast<float>(row);
                for (int i = 0; x < hx - 0.3f; i++) {
                    // The offset of 97 per row draws other hash values for the second row, so the
                    // two don't repeat each other.
                    const float len = 0.25f + 0.2f * Hash01(i + row * 97, 12);
                    out.Quad({x, y}, {x + len, y}, {x + len * 0.85f, y + 0.03f},
                             {x + len * 0.15f, y + 0.03f}, world.edgeDark.WithAlpha(0.7f),
                             world.edgeDark.WithAlpha(0.7f), world.edgeLight, world.edgeLight);
                    x += len + 0.25f + 0.3f * Hash01(i + row * 97, 13);
                }
            }
            break;
        }
    }

    // The ink outline around the whole shape.
    const float ink = kThinOutlineWidth;
    const Color line = kInk.WithAlpha(0.75f);
    out.Box({-hx, -hy}, {-hx + ink, hy}, line);
    out.Box({hx - ink, -hy}, {hx, hy}, line);
    out.Box({-hx, -hy}, {hx, -hy + ink}, line);
    out.Box({-hx - over, hy - ink}, {hx + over, hy}, line);
}

}  // namespace

void GroundEdge::SetWorld(int world) {
    if (world == world_) return;
    world_ = world;
    dirty_ = true;
}

const VertexArt& GroundEdge::art() const {
    // `size` is a public field with no setter to mark it dirty, so it is compared with the size
    // last built. The cache members are mutable because this method is const.
    if (dirty_ || builtSize_ != size) {
        BuildEdge(art_, size, WorldOf(world_));
        builtSize_ = size;
        dirty_ = false;
    }
    return art_;
}

// The margins cover what sticks out of the rectangle: the lip at the sides, and grass blades up to
// 0.15 above the top. Taller decoration needs a larger margin here.
engine::Bounds GroundEdge::worldBounds() const {
    return LocalToWorld(engine::Bounds{{-size.x * 0.5f - 0.1f, -size.y * 0.5f - 0.1f},
                                       {size.x * 0.5f + 0.1f, size.y * 0.5f + 0.2f}});
}

void GroundEdge::Draw(engine::RenderContext& ctx) {
    art().Draw(ctx, transform().localToWorld(), color());
}

}  // namespace game
