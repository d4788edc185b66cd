#include "game/core/RewardID.h"

#include <array>
#include <string_view>

namespace game {
namespace {

constexpr std::array<std::string_view, 4> kTypeNames = {"Request", "Impression", "Completed",
                                                        "Cancel"};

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

template <size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, int v) {
    if (v >= 0 && v < static_cast<int>(N) && !names[v].empty()) return std::string(names[v]);
    return std::to_string(v);
}

}  // namespace

std::string ToString(RewardType type) {
    return NameOf(kTypeNames, static_cast<int>(type));
}

std::string ToString(RewardID id) {
    return NameOf(kIdNames, static_cast<int>(id));
}

}  // namespace game
