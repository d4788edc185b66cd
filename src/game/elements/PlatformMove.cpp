/*
 * Carries bodies by reparenting them while they touch the platform, and notes a ride when the body
 * belongs to a character.
 */
#include "game/elements/PlatformMove.h"

#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/CharacterController.h"
#include "game/elements/ElementUse.h"

namespace game {

void PlatformMove::OnCollisionEnter2D(const engine::Collision2D& c) {
    // A rider that is already a child returns early, so further contacts do not note the same ride
    // again.
    engine::Transform& rider = c.gameObject().transform();
    // Never a cycle: the platform may itself ride on what touches it.
    if (transform().IsChildOf(rider) || rider.parent() == &transform()) return;
    rider.SetParent(&transform());
    if (CharacterController::Of(c.gameObject()))
        ElementUse::Note(ElementUse::Kind::Ridden, gameObject().name());
}

void PlatformMove::OnCollisionExit2D(const engine::Collision2D& c) {
    engine::Transform& rider = c.gameObject().transform();
    // Lets go only of its own child; a rider that another carrier has taken meanwhile keeps its
    // new parent.
    if (rider.parent() == &transform()) rider.SetParent(nullptr);
}

}  // namespace game
