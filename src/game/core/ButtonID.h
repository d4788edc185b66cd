#pragma once
// The button an analytics report names (ButtonClick). The numbers are fixed; the gaps (0, 8,
// 25-29) are numbers no button has. ToString gives the name exactly as written here (sent as
// an analytics value); a number that names no button reads as that number in decimal.
#include <string>

namespace game {

enum class ButtonID : int {
    GetSkinInNewSkin = 1,
    PlayGame = 2,
    TapToPlay = 3,
    SelectSkin = 4,
    ClosePopup = 5,
    RequestRandom = 6,
    StartRandom = 7,
    X2Bonus = 9,
    Revive = 10,
    SkipInGame = 11,
    SkipInHome = 12,
    LiveInHome = 13,
    CoinInHome = 14,
    CoinInRequest = 15,
    GetSkinInShop = 16,
    LiveInGame = 17,
    MagnetGame = 18,
    TrySkinInHome = 19,
    TrySkinInShop = 20,
    GetSkinInHome = 21,
    ClaimSkinDaily = 22,
    SkinButton = 23,
    ShopButton = 24,
    ClaimDaily = 30,
    ClaimDailyX2 = 31,
    ClaimDailySkin = 32,
    DenyRate = 33,
    YesRate = 34,
    PauseGame = 35,
    GoHome = 36,
    Replay = 37,
    CloseNewSkinPopup = 38,
    MagnetInHome = 39,
    SpinIcon = 40,
    StartSpin = 41,
    X2SpinReward = 42,
    GetSkinSpin = 43,
    DenyRewardSpin = 44,
    GetSkinProgres = 45,
    IncreaseAds = 46,
    PersonalSkin = 47,
    OpenBoxLottery = 48,
    StickClash = 49,
    FightStickClash = 50,
    UpgradeWithCoin = 51,
    UpgradeWithAds = 52,
    GetRewardInWinPopup = 53,
    X2RewardInFailedPopup = 54,
    SelectLevel = 55,
    OpenPopup = 56,
};

// One more than the highest button number.
inline constexpr int kButtonIdLimit = 57;

std::string ToString(ButtonID id);
// True when the number is one of the buttons above.
bool IsKnownButtonID(ButtonID id);

}  // namespace game
