#pragma once
// The vanishing ice: a character standing on it sets its animator's bool "isBienMat", the
// vanishing animation plays and calls pBienMat at its end. Then the animator stops with the ice
// in its vanished pose and its collider off; kReturn seconds later the bool is cleared, the
// collider comes back and the animator starts again (the ice returns). A character standing
// on it takes no respawn point from it.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class ClipAnimator;
}

namespace game {

class iceBienMat : public engine::Component {
public:
    static constexpr double kReturn = 7.0;

    engine::Ref<engine::ClipAnimator> anim;

    void pBienMat();

    void OnCollisionEnter2D(const engine::Collision2D& c) override;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
