#pragma once
// Falling spikes: hanging spikes that drop when a character walks in below them. When a
// collider tagged "Player" or "PlayerIce" enters one of the spikes' triggers (their detection
// zone below), they fall: `falling` is set, the body's gravity scale becomes `gravityValue`
// and the detection zone (`zone`) is switched off, so they fire once. Until then the body
// keeps the gravity scale it was built with (0: hanging).
//
// Once falling, the first collision with anything breaks them: a "RockFallBreak" effect from
// the level's effect pool at their position (returned after 5 s; none without a pool), the
// sound "SpikeBreak", and the spikes are destroyed. A collision before they fall (the ceiling
// they hang from) does not break them.
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace game {

class SpikesFalling : public engine::Component {
public:
    static constexpr double kBreakEffectSeconds = 5.0;

    engine::Ref<engine::Rigidbody2D> rigidbody2D;  // own body (found at Awake when empty)
    float gravityValue = 3.0f;
    bool falling = false;
    engine::Ref<engine::Collider2D> zone;  // the detection zone, switched off once fired

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Awake() override;

private:
    bool broken_ = false;
};

}  // namespace game
