/*
 * Converts between effect kinds and their names through one table.
 */
#include "game/level/EffectKind.h"

#include <array>

#include "game/core/EnumNames.h"

namespace game {

namespace {

// The order must match the EffectKind numbers, as both lookups use the position as the number:
// "SmokeRuns" is at index 6 because its kind is 6.
constexpr std::array<std::string_view, kEffectKindCount> kNames = {
    "DeadFireVFX",
    "DeadIceVFX",
    "StarReviveFireVFX",
    "StarReviveIceVFX",
    "ChangeCharacterVFXRed",
    "ChangeCharacterVFXBlue",
    "SmokeRuns",
    "RockFallBreak",
};

}  // namespace

std::string_view EffectKindName(EffectKind kind) {
    return EnumName(kNames, static_cast<int>(kind));
}

std::optional<EffectKind> EffectKindFromName(std::string_view name) {
    // The comparison is exact, including upper and lower case.
    for (int i = 0; i < kEffectKindCount; i++)
        if (kNames[i] == name) return static_cast<EffectKind>(i);
    return std::nullopt;
}

}  // namespace game
