/*
 * Publishes the door as Instance, and withdraws it only while Instance still names it.
 */
#include "game/elements/OpenDoor.h"

namespace game {

void OpenDoor::Register(bool live) {
    if (live)
        Instance = this;
    else if (Instance == this)
        Instance = nullptr;
}

}  // namespace game
