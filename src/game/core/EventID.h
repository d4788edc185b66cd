#pragma once
// The events of the game's event bus (EventDispatcher). The numbers are fixed; they never leave
// the process, but gaps are kept so that every event keeps its number.
#include <string>

namespace game {

enum class EventID : int {
    UpdateData = 0,
    Victory = 1,
    UpdateCoin = 2,
    UpdateShopSkin = 3,
    ActiveMagnet = 4,
    DeActiveMagnet = 5,
    PlayerDead = 6,
    RevivePlayer = 7,
    UpdateMagnetTime = 11,
    BannerShowing = 12,
    UpdateStickClashModeGameLevel = 13,
    UpdateStickClashModeCharacterLevel = 14,
    UpdateStickClashModeEnemyLevel = 15,
    StickClashModeWinStep = 17,
    StickClashModeWinLevel = 18,
    StickClashModeLose = 19,
    StickClashModeNextStep = 20,
    StickClashModeNextLevel = 21,
    StickClashModeReplayLevel = 22,
    PauseGame = 23,
    ContinueGame = 24,
    SetSound = 25,
};

// One more than the highest event number: the size of a table indexed by EventID.
inline constexpr int kEventIdLimit = 26;

// The event's name as written in log lines ("Victory"); a number that names no event reads as
// "EventID(<number>)".
std::string ToString(EventID id);
// True when the number is one of the events above.
bool IsKnownEventID(EventID id);

}  // namespace game
