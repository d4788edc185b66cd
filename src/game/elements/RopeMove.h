#pragma once
// A beam receiver (on an object tagged "pos"): while a beam keeps `move` set it shows its lit
// look and slides its gate `Rope` towards `pos2` at 1 unit a second; otherwise it shows the
// unlit look and slides the gate back to `pos1`. The markers are detached at start, so they
// keep their places while the gate moves. Without a gate it does nothing.
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class ShapeRenderer;
}  // namespace engine

namespace game {

class RopeMove : public engine::Component {
public:
    static constexpr float kGateSpeed = 1.0f;

    engine::Ref<engine::GameObject> Rope, pos1, pos2;
    bool move = false;  // lit by a beam
    // The lit and unlit fills of the receiver's lamp (spriteRenderer, found at start when unset).
    engine::Color lightActive = engine::Color::Hex("#fff2a0");
    engine::Color lighDeactive = engine::Color::Hex("#5a5a66");
    engine::Ref<engine::ShapeRenderer> spriteRenderer;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
