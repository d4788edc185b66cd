/*
 * Maps channel numbers to report names by position in a list, so the names must stay in the order
 * of the enumerators, starting at 0 without gaps.
 */
#include "game/core/ChannelID.h"

#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {
namespace {

constexpr std::array<std::string_view, kChannelIdLimit> kNames = {
    "RevivePopup",  "Home",        "Game",       "PausePopup", "SkinShop",
    "DailyReward",  "RequestCoin", "ShopPopup",  "SpinPopup",  "PersonalShop",
    "LotteryPopup", "StickClash",  "AdsMessage",
};

}  // namespace

std::string ToString(ChannelID id) {
    return EnumText(kNames, static_cast<int>(id));
}

}  // namespace game
