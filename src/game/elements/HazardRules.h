#pragma once
// What the hazards share: who sets off a trigger zone (the two characters, by their tags) and
// the deadly tags their colliders carry (the characters decide who dies of which).
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace game {

inline constexpr const char* kKillsBoth = "black";   // kills the fire boy and the ice girl
inline constexpr const char* kKillsIce = "Fire";     // kills the ice girl
inline constexpr const char* kKillsFire = "watter";  // kills the fire boy

// A collider of the fire boy ("Player") or of the ice girl ("PlayerIce").
inline bool IsCharacter(const engine::Collider2D& c) {
    return c.gameObject().CompareTag("Player") || c.gameObject().CompareTag("PlayerIce");
}

}  // namespace game
