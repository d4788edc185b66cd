#pragma once
// The layered backdrop of a level's world (WorldTheme.h), drawn behind everything:
//
//   the sky's gradient and the world's far light at the upper left, then its three layers of
//   shapes (far, middle, near: pillars, arches, hills, trees, peaks, spires, dunes, rocks), each
//   standing on the bottom of the view and sliding with the camera by its parallax (a far layer
//   barely moves, a near one almost keeps up with the level).
//
// It is built each frame for the camera's view from a few dozen vertex-coloured triangles per
// layer, all flat-coloured and opaque (the sky in bands one colour step apart, the light in
// rings), which the offscreen rasteriser fills fastest: a gradient or a translucent fill over
// the whole view costs several milliseconds a frame in software. DressWorld gives a level scene its
// world: the backdrop, the camera's clear colour and the world of every ground edge.
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "game/elements/VertexArt.h"

namespace engine {
class World;
}

namespace game {

class WorldBackdrop : public engine::Renderer {
public:
    int world = 0;  // the level theme

    // The picture for that view, in world units.
    void Build(const engine::ViewMapping& view, VertexArt& out) const;

    engine::Bounds worldBounds() const override;
    void Draw(engine::RenderContext& ctx) override;

private:
    VertexArt art_;
};

// Dresses the level scene in the world of `theme`: adds the backdrop ("Backdrop"), sets the
// level camera's clear colour to its sky, and the world of every GroundEdge. Returns the
// backdrop.
WorldBackdrop& DressWorld(engine::World& world, int theme);

}  // namespace game
