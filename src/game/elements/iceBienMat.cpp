/*
 * Runs the cycle of ice that vanishes under a character and later returns. A landing only sets the
 * animator's bool; the exposed pBienMat then switches animator and collider off and schedules
 * their return through Invoke.
 */
#include "game/elements/iceBienMat.h"

#include "engine/anim/ClipAnimator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "game/characters/CharacterController.h"

namespace game {

void iceBienMat::Awake() {
    ExposeMethod("pBienMat", [this] { pBienMat(); });
    // The characters take no respawn point from vanishing ice.
    CharacterController::isMeltingIce = [](const engine::GameObject& o) {
        return o.GetComponent<iceBienMat>() != nullptr;
    };
}

void iceBienMat::Start() {
    if (!anim) anim = gameObject().GetComponent<engine::ClipAnimator>();
}

void iceBienMat::OnCollisionEnter2D(const engine::Collision2D& c) {
    const engine::GameObject& other = c.gameObject();
    if (!anim || !(other.CompareTag("Player") || other.CompareTag("PlayerIce"))) return;
    // Only a character standing on it (above its top), not one bumping its side.
    if (other.transform().position().y <= transform().position().y) return;
    anim->SetBool("isBienMat", true);
}

void iceBienMat::pBienMat() {
    if (anim) anim->SetEnabled(false);
    if (auto* solid = gameObject().GetComponent<engine::Collider2D>()) solid->SetEnabled(false);
    Invoke("return", kReturn, [this] {
        if (auto* solid = gameObject().GetComponent<engine::Collider2D>()) solid->SetEnabled(true);
        if (anim) {
            // Cleared before the animator restarts, so it does not resume with the vanishing state
            // still asked for.
            anim->SetBool("isBienMat", false);
            anim->SetEnabled(true);
        }
    });
}

}  // namespace game
