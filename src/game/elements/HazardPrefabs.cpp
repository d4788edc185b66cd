#include "engine/content/PrefabRegistry.h"
#include "game/elements/ElementPrefabs.h"

namespace game {

void RegisterHazardPrefabs(engine::PrefabRegistry&) {}

}  // namespace game
