#pragma once
// Moves a kinematic platform back and forth between two markers at a steady speed. The body's
// velocity (not its position) is set, so the characters standing on it are carried by the
// engine's parent carrying and pushed like by any moving body. It needs a Rigidbody2D on its
// object; without one, or without both markers, or with a speed of zero or less, it does nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class PlatformMotion : public engine::Component {
public:
    engine::Ref<engine::GameObject> from, to;
    float speed = 1.5f;
    // Heading for `to` (true) or back to `from` (false); flips on each arrival.
    bool towardTo = true;

protected:
    void FixedUpdate() override;
};

}  // namespace game
