/*
 * Turns event numbers into the names used in log lines. The table is indexed by the event number
 * itself, and an empty slot marks a number that names no event; both functions rest on that mark.
 */
#include "game/core/EventID.h"

#include <array>
#include <string>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {
namespace {

// The array starts with every name empty, so the gaps 8 to 10 and 16 stay empty without being
// listed.
constexpr std::array<std::string_view, kEventIdLimit> kNames = [] {
    std::array<std::string_view, kEventIdLimit> n{};
    n[0] = "UpdateData";
    n[1] = "Victory";
    n[2] = "UpdateCoin";
    n[3] = "UpdateShopSkin";
    n[4] = "ActiveMagnet";
    n[5] = "DeActiveMagnet";
    n[6] = "PlayerDead";
    n[7] = "RevivePlayer";
    n[11] = "UpdateMagnetTime";
    n[12] = "BannerShowing";
    n[13] = "UpdateStickClashModeGameLevel";
    n[14] = "UpdateStickClashModeCharacterLevel";
    n[15] = "UpdateStickClashModeEnemyLevel";
    n[17] = "StickClashModeWinStep";
    n[18] = "StickClashModeWinLevel";
    n[19] = "StickClashModeLose";
    n[20] = "StickClashModeNextStep";
    n[21] = "StickClashModeNextLevel";
    n[22] = "StickClashModeReplayLevel";
    n[23] = "PauseGame";
    n[24] = "ContinueGame";
    n[25] = "SetSound";
    return n;
}();

}  // namespace

bool IsKnownEventID(EventID id) {
    return !EnumName(kNames, static_cast<int>(id)).empty();
}

std::string ToString(EventID id) {
    // Number 1 gives "Victory", while the gap 8 falls through to "EventID(8)".
    if (IsKnownEventID(id)) return std::string(kNames[static_cast<int>(id)]);
    return "EventID(" + std::to_string(static_cast<int>(id)) + ")";
}

}  // namespace game
