#pragma once
// Every prefab a level map can name: the characters' (characters, keys, pickups) and the
// elements' (terrain, pools, boxes, platforms, checkpoints, doors, the cage). docs/levels.md
// lists each with its fields.
#include <array>
#include <cstddef>
#include <string_view>

#include "game/characters/CharacterPrefabs.h"
#include "game/characters/PickupPrefabs.h"
#include "game/elements/ElementPrefabs.h"

namespace engine {
class PrefabRegistry;
}

namespace game {

inline constexpr std::string_view kCharacterPrefabTypes[] = {"FireCharacter", "IceCharacter",
                                                             "KeyFire", "KeyIce"};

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

// Every object type RegisterGamePrefabs registers, in its order.
inline constexpr auto kGamePrefabTypes =
    detail::JoinTypes(kCharacterPrefabTypes, kPickupPrefabTypes, kElementPrefabTypes);

// Registers every subsystem's prefabs.
void RegisterGamePrefabs(engine::PrefabRegistry& registry);

}  // namespace game
