#pragma once
// The pickups a level map places (the object types of docs/levels.md):
//
//   "Heart"     (bool isAds)    a heart: +2 hearts; the paid one asks for a rewarded video first
//   "Magnet"    (bool isAds)    a magnet: adds magnet time; free or paid like the heart
//   "Coin"                      a coin worth 100, pulled in by a character's magnet aura
//   "Letter"                    a letter tile; the level run puts the word's next letter in it
//   "HintSign"  (string text)   an area whose sign shows `text` the first time a character
//                               walks in and hides when it walks out
//   "Pet"       (int pet, 0-2)  a small creature following the fire (0) or ice (1) character,
//                               or whichever is controlled (2)
//   "TryOnSkin" (int skinIndex) a pair of characters in a skin (0-26) the player can try on for
//                               an ad
//
// Each is a trigger at the object's position (a point, or the centre of a rectangle; the
// rectangle of a HintSign is its area).
namespace engine {
class GameObject;
class PrefabRegistry;
}  // namespace engine

namespace game {

// Physics layers: coins sit on kCoinLayer; a character's magnet aura on kMagnetAuraLayer,
// which touches nothing but coins (so the aura never dips the character into a pool).
inline constexpr int kCoinLayer = 13;
inline constexpr int kMagnetAuraLayer = 12;
// The radius of a character's magnet aura (world units).
inline constexpr float kMagnetReach = 2.5f;

void RegisterPickupPrefabs(engine::PrefabRegistry& registry);

// Gives a key object (the "KeyFire" / "KeyIce" prefabs) its pickup behaviour: the key flies
// into the HUD and the object hides once its character touches it. A key that has it already
// is left as it is.
void AddKeyPickup(engine::GameObject& key, bool isFire);

// Gives a character (an object with its FireController / IceController) what the pickups need
// of it, unless it has them: the magnet aura "Magnet" (a trigger tagged "Magnet" of radius
// kMagnetReach, shown by the character while the magnet runs; it pulls coins in) and the pet
// anchor "PetAnchor" (posPet). Sets the layer matrix of the character's world for the aura.
void AddCharacterPickupParts(engine::GameObject& character);

}  // namespace game
