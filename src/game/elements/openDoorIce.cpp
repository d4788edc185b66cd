/*
 * Maintains Instance, the reference to the current ice door.
 */
#include "game/elements/openDoorIce.h"

namespace game {

void openDoorIce::Register(bool live) {
    if (live)
        Instance = this;
    else if (Instance == this)
        Instance = nullptr;
}

}  // namespace game
