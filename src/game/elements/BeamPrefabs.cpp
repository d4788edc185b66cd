#include "engine/content/PrefabRegistry.h"
#include "game/elements/ElementPrefabs.h"

namespace game {

void RegisterBeamPrefabs(engine::PrefabRegistry&) {}

}  // namespace game
