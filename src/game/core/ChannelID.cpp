#include "game/core/ChannelID.h"

#include <array>
#include <string_view>

namespace game {
namespace {

constexpr std::array<std::string_view, kChannelIdLimit> kNames = {
    "RevivePopup",  "Home",        "Game",       "PausePopup", "SkinShop",
    "DailyReward",  "RequestCoin", "ShopPopup",  "SpinPopup",  "PersonalShop",
    "LotteryPopup", "StickClash",  "AdsMessage",
};

}  // namespace

std::string ToString(ChannelID id) {
    const int v = static_cast<int>(id);
    if (v >= 0 && v < kChannelIdLimit) return std::string(kNames[v]);
    return std::to_string(v);
}

}  // namespace game
