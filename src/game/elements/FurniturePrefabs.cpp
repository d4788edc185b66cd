#include "engine/content/PrefabRegistry.h"
#include "game/elements/ElementPrefabs.h"

namespace game {

void RegisterFurniturePrefabs(engine::PrefabRegistry&) {}

}  // namespace game
