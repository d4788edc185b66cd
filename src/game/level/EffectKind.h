#pragma once
// The kinds of short-lived visual effects the effect pool hands out. The numbers are fixed;
// an effect object in the pool is named after its kind (EffectKindName).
#include <optional>
#include <string_view>

namespace game {

enum class EffectKind : int {
    DeadFireVFX = 0,             // the fire character's death burst
    DeadIceVFX = 1,              // the ice character's death burst
    StarReviveFireVFX = 2,       // the fire character's revive burst
    StarReviveIceVFX = 3,        // the ice character's revive burst
    ChangeCharacterVFXRed = 4,   // swap flash: control passed to the fire character
    ChangeCharacterVFXBlue = 5,  // swap flash: control passed to the ice character
    SmokeRuns = 6,               // running dust puff
    RockFallBreak = 7,           // a falling rock breaking
};

// One more than the highest kind number.
inline constexpr int kEffectKindCount = 8;

// The kind's name exactly as written above ("DeadFireVFX"); empty for a number that names none.
std::string_view EffectKindName(EffectKind kind);
// The kind of that exact name, or nothing.
std::optional<EffectKind> EffectKindFromName(std::string_view name);

}  // namespace game
