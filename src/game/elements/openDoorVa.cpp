/*
 * Tracks two characters in one shared door and asks for the win while both are in. The trigger
 * callbacks keep one flag for each character, and Update combines them into the static openVa.
 */
#include "game/elements/openDoorVa.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/characters/CharacterController.h"
#include "game/level/GameManager.h"

namespace game {
void openDoorVa::Awake() {
    // openVa is static and would otherwise carry over from an earlier door.
    openVa = false;
    openVaF = false;
    openVaI = false;
    win = true;
}

void openDoorVa::OnTriggerStay2D(engine::Collider2D& other) {
    const bool isFire = other.gameObject().CompareTag("Player");
    if (!isFire && !other.gameObject().CompareTag("PlayerIce")) return;
    CharacterController* c = CharacterController::OfCollider(other);
    // Checked on each stay call, so a key gained while already inside still counts.
    if (!c || !c->hasKey) return;
    (isFire ? openVaF : openVaI) = true;
}

void openDoorVa::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) openVaF = false;
    if (other.gameObject().CompareTag("PlayerIce")) openVaI = false;
}

void openDoorVa::Update() {
    if (!(openVaF && openVaI)) {
        openVa = false;
        return;
    }
    openVa = true;
    if (win) {
        // Used up even when no heartEffect is set, and not raised again if the characters leave
        // and return.
        win = false;
        if (heartEffect.valid()) {
            const engine::Transform& at = pos1 ? pos1->transform() : transform();
            shownEffect_ = &world().Instantiate(heartEffect, at.position(), at.rotation());
        }
    }
    if (GameManager* gm = GameManager::LiveInstance()) gm->CheckWin(0);
}

}  // namespace game
