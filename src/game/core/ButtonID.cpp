/*
 * Maps button numbers to their report names through one table indexed by the number.
 * IsKnownButtonID and ToString both read it, so a button missing from the table counts as unknown
 * and is reported as a number. A new button therefore needs its enumerator, its row here and, if
 * it is the highest, a larger kButtonIdLimit.
 */
#include "game/core/ButtonID.h"

#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {
namespace {

// Filled by index at compile time, so the numbers without a button keep the empty text that marks
// a gap. An index at or above kButtonIdLimit does not compile.
constexpr std::array<std::string_view, kButtonIdLimit> kNames = [] {
    std::array<std::string_view, kButtonIdLimit> n{};
    n[1] = "GetSkinInNewSkin";
    n[2] = "PlayGame";
    n[3] = "TapToPlay";
    n[4] = "SelectSkin";
    n[5] = "ClosePopup";
    n[6] = "RequestRandom";
    n[7] = "StartRandom";
    n[9] = "X2Bonus";
    n[10] = "Revive";
    n[11] = "SkipInGame";
    n[12] = "SkipInHome";
    n[13] = "LiveInHome";
    n[14] = "CoinInHome";
    n[15] = "CoinInRequest";
    n[16] = "GetSkinInShop";
    n[17] = "LiveInGame";
    n[18] = "MagnetGame";
    n[19] = "TrySkinInHome";
    n[20] = "TrySkinInShop";
    n[21] = "GetSkinInHome";
    n[22] = "ClaimSkinDaily";
    n[23] = "SkinButton";
    n[24] = "ShopButton";
    n[30] = "ClaimDaily";
    n[31] = "ClaimDailyX2";
    n[32] = "ClaimDailySkin";
    n[33] = "DenyRate";
    n[34] = "YesRate";
    n[35] = "PauseGame";
    n[36] = "GoHome";
    n[37] = "Replay";
    n[38] = "CloseNewSkinPopup";
    n[39] = "MagnetInHome";
    n[40] = "SpinIcon";
    n[41] = "StartSpin";
    n[42] = "X2SpinReward";
    n[43] = "GetSkinSpin";
    n[44] = "DenyRewardSpin";
    n[45] = "GetSkinProgres";
    n[46] = "IncreaseAds";
    n[47] = "PersonalSkin";
    n[48] = "OpenBoxLottery";
    n[49] = "StickClash";
    n[50] = "FightStickClash";
    n[51] = "UpgradeWithCoin";
    n[52] = "UpgradeWithAds";
    n[53] = "GetRewardInWinPopup";
    n[54] = "X2RewardInFailedPopup";
    n[55] = "SelectLevel";
    n[56] = "OpenPopup";
    return n;
}();

}  // namespace

bool IsKnownButtonID(ButtonID id) {
    return !EnumName(kNames, static_cast<int>(id)).empty();
}

// For example, 9 gives "X2Bonus", the gap 8 gives "8", and 57, past the table, gives "57".
std::string ToString(ButtonID id) {
    return EnumText(kNames, static_cast<int>(id));
}

}  // namespace game
