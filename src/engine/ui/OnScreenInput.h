#pragma once
// The input source of the on-screen controls: each frame it sums what every active and
// enabled OnScreenControl of the world holds (axes clamped to -1..1, so both pads held cancel
// out) and hands it to the InputSystem. ReleaseAll lets go of every control, active or not.
#include "engine/input/InputSystem.h"

namespace engine {

class World;

class OnScreenInput : public InputSource {
public:
    explicit OnScreenInput(World& world) : world_(&world) {}
    void Poll(InputFrame& frame) override;
    void ReleaseAll() override;

private:
    World* world_;
};

}  // namespace engine
