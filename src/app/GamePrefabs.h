#pragma once
// The prefabs a Frostfire level map is built from (the object types of docs/levels.md).
//
//   engine::PrefabRegistry prefabs;
//   app::RegisterGamePrefabs(prefabs);
//   prefabs.LoadFile(world, "content/levels/level_001.tmj", report);
//
// Characters: "FireCharacter" (tag "Player", skeleton "boy") and "IceCharacter" (tag
// "PlayerIce", skeleton "girl"), a point at the feet, each with a magnet aura and a pet anchor
// (AddCharacterPickupParts). Level pieces: "Ground", "Snow", "Box", "MovingPlatform" (solid),
// the pools "Water", "Lava"/"Fire" and "Black", "CheckPoint", "KeyFire" and "KeyIce" (triggers;
// a key flies into the HUD when its character takes it, AddKeyPickup). Then the level-end
// elements of RegisterElementPrefabs ("FireDoor", "IceDoor", "SharedDoor", "Cage";
// app/ElementPrefabs.h) and the pickups of RegisterPickupPrefabs ("Heart", "Magnet", "Coin",
// "Letter", "HintSign", "Pet", "TryOnSkin"; app/PickupPrefabs.h). The fields of each are listed
// in docs/levels.md.
#include <array>
#include <cstddef>
#include <string_view>

#include "app/ElementPrefabs.h"
#include "app/PickupPrefabs.h"

namespace engine {
class PrefabRegistry;
}

namespace app {

// The characters and level pieces, in the order RegisterGamePrefabs registers them.
inline constexpr std::string_view kLevelPieceTypes[] = {
    "FireCharacter", "IceCharacter", "Ground",         "Snow",       "Water",   "Lava",  "Fire",
    "Black",         "Box",          "MovingPlatform", "CheckPoint", "KeyFire", "KeyIce"};

namespace detail {
template <std::size_t A, std::size_t B, std::size_t C>
constexpr std::array<std::string_view, A + B + C> JoinTypes(const std::string_view (&a)[A],
                                                            const std::string_view (&b)[B],
                                                            const std::string_view (&c)[C]) {
    std::array<std::string_view, A + B + C> all{};
    std::size_t n = 0;
    for (std::string_view t : a)
        all[n++] = t;
    for (std::string_view t : b)
        all[n++] = t;
    for (std::string_view t : c)
        all[n++] = t;
    return all;
}
}  // namespace detail

// Every object type RegisterGamePrefabs registers, in its order: the level pieces, the
// level-end elements, the pickups.
inline constexpr auto kGamePrefabTypes =
    detail::JoinTypes(kLevelPieceTypes, kElementPrefabTypes, kPickupPrefabTypes);

// Character body sizes (world units): the capsule is kCharacterWidth wide and kCharacterHeight
// tall, its bottom kFeetGap above the object's origin (the feet), so the feet probe finds the
// ground the character stands on.
inline constexpr float kCharacterWidth = 0.6f;
inline constexpr float kCharacterHeight = 1.45f;
inline constexpr float kFeetGap = 0.05f;

// The physics layer of boxes (what the characters' box detector looks for).
inline constexpr int kBoxLayer = 10;

void RegisterGamePrefabs(engine::PrefabRegistry& registry);

}  // namespace app
