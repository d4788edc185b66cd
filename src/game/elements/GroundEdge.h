#pragma once
// The finished edge of a rectangle of ground, a wall or a platform, in the look of its world
// (WorldTheme.h): a band along the top (cap stones, grass, an ember crust or a sand drift) with
// a lit top line and a shadowed lip, and the body's shading (light from the upper left: a lit
// left side, a shaded right side and bottom). Drawn over the body's sprite, in its sorting
// layer one order higher. The level scene sets `world` once the map's levelTheme is known.
#include <glm/vec2.hpp>

#include "engine/render/Renderer.h"
#include "game/elements/VertexArt.h"

namespace game {

class GroundEdge : public engine::Renderer {
public:
    glm::vec2 size{1.0f, 1.0f};

    int world() const { return world_; }
    void SetWorld(int world);

    // The picture in local units (the rectangle is centred on the object).
    const VertexArt& art() const;

    engine::Bounds worldBounds() const override;
    void Draw(engine::RenderContext& ctx) override;

private:
    int world_ = 0;
    mutable VertexArt art_;
    mutable bool dirty_ = true;
    mutable glm::vec2 builtSize_{0.0f, 0.0f};
};

}  // namespace game
