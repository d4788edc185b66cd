#pragma once
// The prefabs a Frostfire level map is built from (the object types of docs/levels.md).
//
//   engine::PrefabRegistry prefabs;
//   app::RegisterGamePrefabs(prefabs);
//   prefabs.LoadFile(world, "content/levels/level_001.tmj", report);
//
// Characters: "FireCharacter" (tag "Player", skeleton "boy") and "IceCharacter" (tag
// "PlayerIce", skeleton "girl"), a point at the feet. Level pieces: "Ground", "Snow", "Box",
// "MovingPlatform" (solid), the pools "Water", "Lava"/"Fire" and "Black", "CheckPoint",
// "KeyFire" and "KeyIce" (triggers). The fields of each are listed in docs/levels.md.
#include <string_view>

namespace engine {
class PrefabRegistry;
}

namespace app {

// The object types, in the order RegisterGamePrefabs registers them.
inline constexpr std::string_view kGamePrefabTypes[] = {
    "FireCharacter", "IceCharacter", "Ground",         "Snow",       "Water",   "Lava",  "Fire",
    "Black",         "Box",          "MovingPlatform", "CheckPoint", "KeyFire", "KeyIce"};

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
