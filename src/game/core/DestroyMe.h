#pragma once
// Destroys its object aliveTime seconds (game time) after its first frame; pDie() destroys it
// at once (at the end of the frame, as every destroy).
#include "engine/scene/Component.h"

namespace game {

class DestroyMe : public engine::Component {
public:
    // Scene-set value: seconds of game time from the first frame.
    float aliveTime = 0.0f;

    void pDie();

protected:
    void Start() override;
};

}  // namespace game
