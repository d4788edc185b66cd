/*
 * Gives the reward enums their text by pairing each enum number with a table of names. Each table
 * must list its names in the order of the enum's numbers.
 */
#include "game/core/RewardID.h"

#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 4> kTypeNames = {"Request", "Impression", "Completed",
                                                        "Cancel"};

// The position is the placement number: "StartSpin" is the nineteenth entry, for 18. An extra name
// does not compile, but a missing one leaves empty text at the end and swapped names go unnoticed.
constexpr std::array<std::string_view, kRewardIdLimit> kIdNames = {
    "X2Bonus",
    "Revive",
    "SkipInGame",
    "SkipInHome",
    "LiveInHome",
    "CoinInHome",
    "CoinInRequest",
    "GetSkinInShop",
    "GetSkinInNewSkin",
    "LiveInGame",
    "ClaimDailyX2",
    "MagnetGame",
    "TrySkinInHome",
    "TrySkinInGame",
    "TrySkinInShop",
    "GetSkinInHome",
    "ClaimSkinDaily",
    "MagnetInHome",
    "StartSpin",
    "X2SpinReward",
    "GetSkinSpin",
    "AddAdsCount",
    "OpenBoxLottery",
    "StickClashUpgrade",
    "X2CoinStickClashLose",
    "GetRewardStickClashWin",
    "OpenBoxAdsWordCompleted",
    "X2RewardWordCompleted",
    "AdsMessageRequest",
};

}  // namespace

std::string ToString(RewardType type) {
    return EnumText(kTypeNames, static_cast<int>(type));
}

std::string ToString(RewardID id) {
    return EnumText(kIdNames, static_cast<int>(id));
}

}  // namespace game
