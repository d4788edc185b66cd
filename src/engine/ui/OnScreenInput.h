#pragma once
// The input source of the on-screen controls: each frame it sums what every active and
// enabled OnScreenControl of the world holds (found through the world's index of the type, with
// nothing allocated in a steady frame) (axes clamped to -1..1, so both pads held cancel
// out) and hands it to the InputSystem. ReleaseAll lets go of every control, active or not.
#include "engine/input/InputSystem.h"
#include "engine/ui/OnScreenControl.h"

namespace engine {

class World;

class OnScreenInput : public InputSource {
public:
    explicit OnScreenInput(World& world) : world_(&world) {}
    void Poll(InputFrame& frame) override;
    void ReleaseAll() override;

private:
    World* world_;
    OnScreenHeld held_;  // this frame's, kept between frames for its storage
};

}  // namespace engine
