#include "game/elements/RopeMoveCheckPlatform.h"

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

void RopeMoveCheckPlatform::Awake() {
    if (!boxCollider) boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    // A whole turn is level again; anything else is tilted.
    const float turn = std::remainder(transform().rotation(), 360.0f);
    if (boxCollider && turn != 0.0f) boxCollider->SetUsedByEffector(false);
}

}  // namespace game
