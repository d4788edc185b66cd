#pragma once
// The updraft: a body entering its trigger area, and on every physics step while it stays,
// gets the velocity (0, 3): it rises at 3 units per second and loses its horizontal speed.
// Colliders without a rigid body are left alone. A character caught by it is noted as riding
// it (once per entry).
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

class phanLuc : public engine::Component {
public:
    static constexpr float kRise = 3.0f;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    void Lift(engine::Collider2D& other);
};

}  // namespace game
