#pragma once
// Every prefab a level map can name: the characters' (characters, keys, pickups) and the
// elements' (terrain, pools, boxes, platforms, checkpoints, doors, the cage). The prefab table
// of docs/levels.md is the registry's MarkdownTable (`frostfire validate --prefab-table`).
#include "game/characters/CharacterPrefabs.h"
#include "game/characters/PickupPrefabs.h"
#include "game/elements/ElementPrefabs.h"

namespace engine {
class PrefabRegistry;
}

namespace game {

// Registers every subsystem's prefabs.
void RegisterGamePrefabs(engine::PrefabRegistry& registry);

}  // namespace game
