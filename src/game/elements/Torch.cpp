/*
 * Switches a flame and its collider together, either once for good or on a repeating call.
 */
#include "game/elements/Torch.h"

#include "engine/scene/GameObject.h"

namespace game {

void Torch::Start() {
    if (!isAuto) {
        Show(true);
        return;
    }
    ExposeMethod("Blink", [this] { Blink(); });
    InvokeRepeating("Blink", time, time);
}

void Torch::Show(bool on) {
    if (fireParticle) fireParticle->SetActive(on);
    if (collider2D) collider2D->SetEnabled(on);
}

void Torch::Blink() {
    // Shows before toggling, so `status` holds what the next step will show.
    Show(status);
    status = !status;
}

bool Torch::lit() const {
    return fireParticle && fireParticle->activeSelf() && collider2D && collider2D->enabled();
}

}  // namespace game
