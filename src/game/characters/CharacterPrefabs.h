#pragma once
// The characters' prefabs of a level map (docs/levels.md): "FireCharacter" and "IceCharacter"
// (point objects at the character's feet; field skin: a fixed skin, -1 wears the selected one),
// their keys "KeyFire" and "KeyIce" (rectangles), and every pickup (PickupPrefabs.h).
namespace engine {
class PrefabRegistry;
}

namespace game {

// A character's capsule: width and height (world units), and the gap under its feet.
inline constexpr float kCharacterWidth = 0.6f;
inline constexpr float kCharacterHeight = 1.45f;
inline constexpr float kFeetGap = 0.05f;

void RegisterCharacterPrefabs(engine::PrefabRegistry& registry);

}  // namespace game
