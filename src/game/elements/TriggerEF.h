#pragma once
// The dropping enemy's trigger: when "Player" or "PlayerIce" enters its area, `fall` is set,
// and from then on every frame `enemyFall1` (the enemy hanging above) moves down by 2 units
// per second (for as long as it exists), until it is a unit below `bottom` (the area's bottom
// edge, world y): there it is gone (switched off), instead of falling out of the level for
// good. Each new one registers itself as `TEF`.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class TriggerEF : public engine::Component {
public:
    static constexpr float kFallSpeed = 2.0f;
    static inline engine::Ref<TriggerEF> TEF;  // the last one created

    bool fall = false;
    engine::Ref<engine::GameObject> enemyFall1;
    float bottom = -1.0e9f;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
