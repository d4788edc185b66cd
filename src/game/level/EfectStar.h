#pragma once
// The star of a swap: PDie() (an animation event at the end of its animation, also callable by
// name) destroys the effect's object. With lifetime above 0 it also goes by itself after that
// many seconds (for stars drawn without an animation to call PDie).
#include "engine/scene/Component.h"

namespace game {

class EfectStar : public engine::Component {
public:
    float lifetime = 0.0f;

    void PDie();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
