#pragma once
// The updraft: a body entering its trigger area, and on every physics step while it stays,
// gets the velocity (0, 3): it rises at 3 units per second and loses its horizontal speed.
// Colliders without a rigid body are left alone. A character caught by it is noted as riding
// it once per ride: bobbing at the top (out and straight back in) is the same ride.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class phanLuc : public engine::Component {
public:
    static constexpr float kRise = 3.0f;
    // A character back in within this time of its last lift goes on with the same ride.
    static constexpr double kSameRide = 1.0;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    struct Rider {
        engine::Ref<engine::GameObject> who;
        double lastLift;
    };
    void Lift(engine::Collider2D& other, bool entering);
    std::vector<Rider> riders_;
};

}  // namespace game
