#pragma once
// aliveTime seconds (game time) after its start, builds an instance of Effect at its own world
// position and rotation and destroys its own object. With no Effect set, a warning line names
// the object and it is destroyed all the same.
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace game {

class DestroyLv : public engine::Component {
public:
    // Scene-set values.
    float aliveTime = 0.0f;
    engine::Prefab Effect;

protected:
    void Start() override;

private:
    engine::Routine Run();
};

}  // namespace game
