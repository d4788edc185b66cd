/*
 * Overwrites the position every frame, either with one recorded in Awake or with a constant, and
 * leaves rotation alone.
 */
#include "game/elements/ChongChongTransform.h"

#include "engine/scene/Transform.h"

namespace game {

void ChongChongTransform::Awake() {
    const glm::vec2 at = transform().position();
    temp = {at.x, at.y, 0.0f};
}

void ChongChongTransform::Update() {
    transform().SetPosition({temp.x, temp.y});
}

void ChongChong2Transform::Update() {
    transform().SetPosition(kPin);
}

}  // namespace game
