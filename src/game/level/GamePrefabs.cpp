/*
 * Fills the one registry it is given by calling each subsystem's own register function in turn,
 * characters first.
 */
#include "game/level/GamePrefabs.h"

namespace game {

void RegisterGamePrefabs(engine::PrefabRegistry& registry) {
    RegisterCharacterPrefabs(registry);
    RegisterElementPrefabs(registry);
    RegisterFurniturePrefabs(registry);
    RegisterSwitchPrefabs(registry);
    RegisterHazardPrefabs(registry);
    RegisterBeamPrefabs(registry);
}

}  // namespace game
