#pragma once
// The screen or popup an analytics report comes from. The numbers are fixed. ToString gives
// the name exactly as written here (sent as an analytics parameter name); a number that names
// no channel reads as that number in decimal.
#include <string>

namespace game {

enum class ChannelID : int {
    RevivePopup = 0,
    Home = 1,
    Game = 2,
    PausePopup = 3,
    SkinShop = 4,
    DailyReward = 5,
    RequestCoin = 6,
    ShopPopup = 7,
    SpinPopup = 8,
    PersonalShop = 9,
    LotteryPopup = 10,
    StickClash = 11,
    AdsMessage = 12,
};

inline constexpr int kChannelIdLimit = 13;

std::string ToString(ChannelID id);

}  // namespace game
