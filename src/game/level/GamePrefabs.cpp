#include "game/level/GamePrefabs.h"

namespace game {

void RegisterGamePrefabs(engine::PrefabRegistry& registry) {
    RegisterCharacterPrefabs(registry);
    RegisterElementPrefabs(registry);
}

}  // namespace game
