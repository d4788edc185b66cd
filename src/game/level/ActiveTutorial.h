#pragma once
// A hint that goes away once a watched object has turned far enough: every frame, when the z
// component of the watched transform's local rotation as a unit quaternion (sin of half the
// angle) exceeds 0.2 (about 23 degrees counter-clockwise), its own object is hidden.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class ActiveTutorial : public engine::Component {
public:
    static constexpr float kTurnedZ = 0.2f;

    engine::Ref<engine::GameObject> tran;

    // The quaternion z of a rotation about the z axis, in degrees.
    static float QuaternionZ(float degrees);

protected:
    void Update() override;
};

}  // namespace game
