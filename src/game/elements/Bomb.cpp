/*
 * Turns trigger contacts into a single explosion: isExploy is raised first, so a later contact
 * returns before it can schedule another shutdown.
 */
#include "game/elements/Bomb.h"

#include "engine/scene/GameObject.h"

namespace game {

void Bomb::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isExploy || other.gameObject().CompareTag("Magnet")) return;
    isExploy = true;
    if (bombParticle) bombParticle->SetActive(true);
    if (img) img->SetActive(false);
    if (collider2D) collider2D->SetEnabled(false);
    Invoke("Gone", kGoneAfter, [this] { gameObject().SetActive(false); });
}

}  // namespace game
