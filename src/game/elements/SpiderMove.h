#pragma once
// The dangling spider: every frame it slides towards `pos` at 1 unit per second, starting
// towards `pos1`. On reaching `pos1` it turns round (its y scale is negated), stops its
// animation and heads for `pos2`; on reaching `pos2` it turns round again, runs its
// animation and heads for `pos1`. The markers are detached at Awake.
#include "engine/anim/ClipAnimator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class SpiderMove : public engine::Component {
public:
    static constexpr float kSpeed = 1.0f;

    engine::Ref<engine::GameObject> pos1, pos2;
    engine::Ref<engine::GameObject> pos;  // the current target
    engine::Ref<engine::ClipAnimator> anim;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
