#pragma once
// The tilt check of a one-way platform: when created, a platform turned away from level (a
// rotation other than 0) stops using its PlatformEffector2D and is solid from every side; a
// level one stays one-way (a character jumps up through it and lands on it).
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

class RopeMoveCheckPlatform : public engine::Component {
public:
    // The platform's collider; the BoxCollider2D of the same object when left empty.
    engine::Ref<engine::BoxCollider2D> boxCollider;

protected:
    void Awake() override;
};

}  // namespace game
