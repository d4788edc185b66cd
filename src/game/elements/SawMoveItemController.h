#pragma once
// The path saw: a blade going round a closed loop of waypoints. At Start it is put on waypoint
// `indexTransformMove` (when that is a waypoint's index) and heads for the next one (wrapping
// to 0); it sets off `timeStartDelayMove` seconds later. Every frame while `isMove` it slides
// towards its waypoint at `speedMove` and on arrival heads for the next (after the last comes
// the first again); always it turns by speedRotate x directionRotate x frame time degrees.
// With a single waypoint it stays on it. Without a blade or waypoints it does nothing.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class SawMoveItemController : public engine::Component {
public:
    float speedRotate = 360.0f;
    int directionRotate = -1;  // sign of turning: -1 clockwise, 1 counter-clockwise
    float speedMove = 2.0f;
    float timeStartDelayMove = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> listPosMove;  // the waypoints
    engine::Ref<engine::GameObject> sawTransform;              // the blade
    int indexTransformMove = 0;                                // the next waypoint
    bool isMove = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Advance();
};

// Present in some level scenes as an empty marker component with no behaviour.
class publiccSawMoveItemController : public engine::Component {};

}  // namespace game
