#pragma once
// The mirror handle (on the handle, a child of its rail): every frame the handle's local x
// offset times `angle` gives the mirror angle `x` in degrees, clamped to -45..45; the mirror
// `guong` turns towards `x` and the optional second mirror `guong2` towards 2 × `x`, each
// eased by the frame time as the fraction. `guong2` is detached from its parent at start.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class TiaController : public engine::Component {
public:
    static constexpr float kMaxAngle = 45.0f;

    float x = 0.0f;
    float angle = 30.0f;  // degrees per unit of handle offset
    engine::Ref<engine::GameObject> guong, guong2;

protected:
    void Start() override;
    void Update() override;
};

// A knob on a rail that the characters (and boxes) push sideways: while one overlaps it, the
// knob moves to its far side, within `range` of the rail's centre (its parent). A push that
// a character starts is noted as a turn of the mirror (ElementUse).
class RailKnob : public engine::Component {
public:
    float range = 1.5f;       // half the rail's length
    float halfWidth = 0.25f;  // half the knob's width

protected:
    void FixedUpdate() override;

private:
    bool pushed_ = false;  // noted for the character touching it now
};

}  // namespace game
