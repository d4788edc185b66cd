#pragma once
// The bomb: the first collider entering its trigger area that is not tagged "Magnet" (the
// magnet's reach around a character) sets it off: `isExploy` is set, the explosion
// (`bombParticle`, whose own colliders and tags do the harm) is shown, the bomb picture (`img`)
// hidden and its trigger (`collider2D`) disabled; 1 s later the whole bomb object is
// deactivated.
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class Bomb : public engine::Component {
public:
    static constexpr double kGoneAfter = 1.0;

    engine::Ref<engine::GameObject> bombParticle;
    engine::Ref<engine::GameObject> img;
    engine::Ref<engine::Collider2D> collider2D;
    bool isExploy = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
