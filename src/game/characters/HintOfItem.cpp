/*
 * Shows a sign on a character's first entry into an area, with active as a latch that is not reset
 * here.
 */
#include "game/characters/HintOfItem.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/rewards/PickupRewards.h"

namespace game {

void HintOfItem::OnEnable() {
    if (hint) hint->SetActive(false);
}

void HintOfItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (active || !PickupRewards::IsCharacter(other.gameObject())) return;
    active = true;
    if (hint) hint->SetActive(true);
}

void HintOfItem::OnTriggerExit2D(engine::Collider2D& other) {
    if (!PickupRewards::IsCharacter(other.gameObject())) return;
    // Either character's exit hides the sign, even while the other is still inside.
    if (hint) hint->SetActive(false);
}

}  // namespace game
