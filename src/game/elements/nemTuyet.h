#pragma once
// The snow thrower: it holds a snowball (made from `snow` at `snowBall1`, a child of the
// thrower) until its animation calls pNemTuyet at the throw; the ball then flies off on its
// own (game::snowBall) and the animation stops. After kReload seconds the animation starts
// again with a new ball in hand. It repeats for the whole level.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

namespace engine {
class ClipAnimator;
class GameObject;
}  // namespace engine

namespace game {

class nemTuyet : public engine::Component {
public:
    static constexpr double kReload = 5.0;

    engine::Prefab snow;
    engine::Ref<engine::GameObject> snowBall1;
    engine::Ref<engine::GameObject> snowObj;
    engine::Ref<engine::ClipAnimator> anim;

    void pNemTuyet();

protected:
    void Awake() override;
    void Start() override;

private:
    void Hold();
};

}  // namespace game
