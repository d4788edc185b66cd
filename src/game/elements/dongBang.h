#pragma once
// The freezer of a water pool (tag "watter"): a blue beam calls Freeze(true), and from then on
// the snow slab `snow` shows and grows along its x scale by 0.1 a frame up to `snowScaleMax`;
// then the pool object deactivates and the slab stays, walkable. It runs once and finishes
// even when the beam leaves after one frame. The slab must not be a child of the pool (the
// prefab makes it a sibling), or it would go with it.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class dongBang : public engine::Component {
public:
    static constexpr float kGrowthPerFrame = 0.1f;

    engine::Ref<engine::GameObject> snow;
    float snowScaleMax = 1.0f;
    bool dongbang = false;  // freezing in progress

    // Starts (true) or holds (false) the freezing; writes the value to the log. The first start
    // notes the pool as frozen by the player (ElementUse).
    void Freeze(bool on);

protected:
    void Start() override;
    void Update() override;

private:
    bool noted_ = false;
};

}  // namespace game
