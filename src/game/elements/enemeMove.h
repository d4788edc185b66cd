#pragma once
// The patrolling enemy: every frame it slides towards `pos` at `speed`, starting towards
// `pos1`; on reaching an end it heads for the other and turns round (`faceRight` toggles, the
// x scale is negated). The markers are detached at Awake.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class enemeMove : public engine::Component {
public:
    engine::Ref<engine::GameObject> pos1, pos2;
    engine::Ref<engine::GameObject> pos;
    float speed = 1.0f;
    bool faceRight = true;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
