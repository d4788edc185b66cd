#pragma once
// The living pools (water, lava, tar) and the snow, drawn from their look in WorldTheme.h:
//
//   LiquidRenderer  the pool's rectangle (size, centred on the object) as a depth gradient under
//                   a moving wave surface with a highlight line along its crest, and the
//                   liquid's own motion: water glints, lava bubbles under a glow, tar's slow
//                   sheen, snow's sparkles over still mounds (snow never waves). A handful of
//                   vertex-coloured triangles per wave column, built each frame from the world
//                   clock (it stands still while the game is paused).
//   PoolSplash      on the pool: a splash where a character or a box goes in or comes out, and
//                   steam when the fire boy falls into water.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "game/elements/VertexArt.h"
#include "game/level/WorldTheme.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class LiquidRenderer : public engine::Renderer {
public:
    LiquidKind kind = LiquidKind::Water;
    glm::vec2 size{1.0f, 0.5f};

    // The picture at `time` seconds, in local units (what Draw hands to the backend).
    void Build(double time, VertexArt& out) const;
    // The height of the surface above the pool's centre at local x and `time`.
    float SurfaceAt(float x, double time) const;

    engine::Bounds worldBounds() const override;
    void Draw(engine::RenderContext& ctx) override;

private:
    VertexArt art_;
};

class PoolSplash : public engine::Component {
public:
    glm::vec2 size{1.0f, 0.5f};
    bool water = false;  // steam when the fire boy falls in
    engine::Ref<engine::ParticleEmitter> splash;
    engine::Ref<engine::ParticleEmitter> steam;
    int splashes = 0;  // splashes played so far

    // Makes the pool's splash (in the liquid's colours) and, for water, its steam.
    static PoolSplash& AddTo(engine::GameObject& pool, LiquidKind kind, glm::vec2 size);

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void SplashAt(const engine::Collider2D& other, bool entering);
};

}  // namespace game
