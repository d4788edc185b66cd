/*
 * Steers a body between two markers by choosing its velocity on each physics step, with towardTo
 * remembering the leg it is on.
 */
#include "game/elements/PlatformMotion.h"

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace game {

void PlatformMotion::FixedUpdate() {
    auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
    if (!body || !from || !to || speed <= 0.0f) return;
    const glm::vec2 target = towardTo ? to->transform().position() : from->transform().position();
    const glm::vec2 gap = target - body->position();
    const float step = speed * engine::Time::fixedDeltaTime();
    const float left = glm::length(gap);
    // Full speed would overshoot here: with a step of 0.03 and 0.01 left, a third of the speed
    // lands exactly. Past this branch left is above zero, so the division below holds.
    if (left <= step) {
        // Arrives this step: exactly there, then turns.
        body->SetVelocity(gap / engine::Time::fixedDeltaTime());
        towardTo = !towardTo;
        return;
    }
    body->SetVelocity(gap / left * speed);
}

}  // namespace game
