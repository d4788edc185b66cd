/*
 * Hands a "Player" object over to this component's transform when contact begins and releases it
 * when contact ends.
 */
#include "game/core/SetParent.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

void SetParent::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject& other = collision.gameObject();
    if (!other.CompareTag("Player")) return;
    other.transform().SetParent(&transform(), true);
}

void SetParent::OnCollisionExit2D(const engine::Collision2D& collision) {
    engine::GameObject& other = collision.gameObject();
    // An inactive object keeps its parent, even when contact ends because it was switched off.
    if (!other.CompareTag("Player") || !other.activeInHierarchy()) return;
    if (other.transform().parent() != &transform()) return;
    other.transform().SetParent(nullptr, true);
}

}  // namespace game
