#pragma once
// The level-end elements of a level map (docs/levels.md):
//   "FireDoor", "IceDoor"  the characters' exit doors (game::OpenDoor, game::openDoorIce)
//   "SharedDoor"           a door both characters enter together (game::openDoorVa)
//   "Cage"                 the rescue cage (game::Cage); field skinID (int, required): the
//                          caged skin
// Each is a point object at the bottom centre of a door-sized trigger area (kDoorWidth x
// kDoorHeight), drawn with engine shapes; the doors open and close visibly through a
// ClipAnimator with the states "doorFire"/"doorFireClose" (fire door) and
// "DoorIceOpen"/"DoorIceClose" (ice door) and are dressed per theme by game::DoorController.
#include <string_view>

namespace engine {
class PrefabRegistry;
}

namespace app {

inline constexpr std::string_view kElementPrefabTypes[] = {"FireDoor", "IceDoor", "SharedDoor",
                                                           "Cage"};

inline constexpr float kDoorWidth = 1.2f;
inline constexpr float kDoorHeight = 1.8f;
inline constexpr float kCageWidth = 2.4f;
inline constexpr float kCageHeight = 2.0f;

void RegisterElementPrefabs(engine::PrefabRegistry& registry);

}  // namespace app
