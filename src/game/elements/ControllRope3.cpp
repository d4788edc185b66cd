/*
 * Gives this button kind its own shared press flags, which each waking button resets for the whole
 * group.
 */
#include "game/elements/ControllRope3.h"

namespace game {

void ControllRope3::ClearShared() {
    down = down1 = down2 = down3 = false;
    wasDown_ = false;
}

bool& ControllRope3::Flag(int slot) {
    return slot == 1 ? down1 : slot == 2 ? down2 : down3;
}

void ControllRope3::Awake() {
    SharedGateButton::Awake();
    ClearShared();
}

}  // namespace game
