#pragma once
// The light of an exit door: a halo in its character's colour (ui::kTheme.fire / ice) that
// rises while that character carries its key and pulses slowly, and flares with a light
// spilling out of the doorway when the door opens. Drawn over the door's parts (the door sits
// in the "Background" layer, so the characters stay in front of it).
//
//   fire    the fire door (character tagged "Player") or the ice door ("PlayerIce")
//   level   the light now: 0 off, 1 lit, up to kOpenLevel while the door is open
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "game/elements/VertexArt.h"

namespace game {

class ExitDoor;

class DoorGlow : public engine::Renderer {
public:
    static constexpr float kOpenLevel = 1.6f;
    static constexpr float kRise = 4.0f;  // light levels per second

    bool fire = true;
    engine::Ref<ExitDoor> door;
    float level = 0.0f;

    // Whether the door's character carries its key (or the door stands open).
    bool lit() const { return lit_; }

    // The picture at `time` seconds in local units (the door stands on the origin).
    void Build(double time, VertexArt& out) const;

    engine::Bounds worldBounds() const override;
    void Draw(engine::RenderContext& ctx) override;

protected:
    void Update() override;

private:
    engine::Ref<engine::GameObject> character_;
    bool lit_ = false;
    VertexArt art_;
};

}  // namespace game
