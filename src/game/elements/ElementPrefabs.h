#pragma once
// The level elements of a level map (docs/levels.md):
//   "Ground", "Snow"       terrain (rectangles or polygons); snow is ground the ice girl slides on
//   "Water", "Lava"/"Fire", "Black"  pools (rectangles): deadly to one character or to both
//   "Box"                  a pushable box; "MovingPlatform" a platform between pos1 and pos2
//   "CheckPoint"           a respawn area for "fire", "ice" or "both"
//   "FireDoor", "IceDoor"  the characters' exit doors (game::OpenDoor, game::openDoorIce)
//   "SharedDoor"           a door both characters enter together (game::openDoorVa)
//   "Cage"                 the rescue cage (game::Cage); field skinID (int 0-26, required): the
//                          caged skin
// Ground rectangles and moving platforms get their world's finished edge (game::GroundEdge);
// pools and snow rectangles are drawn living by game::LiquidRenderer, and pools splash
// (game::PoolSplash, elements/LiquidPool.h).
// The doors and the cage: each is a point object at the bottom centre of a door-sized trigger
// area (kDoorWidth x kDoorHeight), drawn with engine shapes; the doors open and close visibly
// through a ClipAnimator with the states "doorFire"/"doorFireClose" (fire door) and
// "DoorIceOpen"/"DoorIceClose" (ice door), are dressed per theme by game::DoorController, carry
// their element symbol (a flame, a crystal) as a crest and on their panel, and light up with
// game::DoorGlow.
// Each registration carries its field limits and a line for the prefab table of docs/levels.md.
namespace engine {
class PrefabRegistry;
}

namespace game {

// The physics layer of boxes.
inline constexpr int kBoxLayer = 10;

inline constexpr float kDoorWidth = 1.2f;
inline constexpr float kDoorHeight = 1.8f;
inline constexpr float kCageWidth = 2.4f;
inline constexpr float kCageHeight = 2.0f;

// Terrain, pools, boxes, platforms, checkpoints, doors and the cage (ElementPrefabs.cpp), and
// the puzzle elements by family, each family in its own file:
void RegisterElementPrefabs(engine::PrefabRegistry& registry);
void RegisterFurniturePrefabs(engine::PrefabRegistry& registry);  // FurniturePrefabs.cpp
void RegisterSwitchPrefabs(engine::PrefabRegistry& registry);     // SwitchPrefabs.cpp
void RegisterHazardPrefabs(engine::PrefabRegistry& registry);     // HazardPrefabs.cpp
void RegisterBeamPrefabs(engine::PrefabRegistry& registry);       // BeamPrefabs.cpp

}  // namespace game
