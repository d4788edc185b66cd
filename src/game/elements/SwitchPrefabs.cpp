#include "engine/content/PrefabRegistry.h"
#include "game/elements/ElementPrefabs.h"

namespace game {

void RegisterSwitchPrefabs(engine::PrefabRegistry&) {}

}  // namespace game
