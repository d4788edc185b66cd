#pragma once
// What callers attach to their rewarded-video requests, and what analytics records of them:
// RewardID is the placement of a rewarded video, RewardType the step it has reached.
// The numbers are fixed. ToString gives the name exactly as written here (the analytics
// value); a number that names no value reads as that number in decimal.
#include <string>

namespace game {

enum class RewardType : int {
    Request = 0,
    Impression = 1,
    Completed = 2,
    Cancel = 3,
};

enum class RewardID : int {
    X2Bonus = 0,                   // double the coins of a won level, at home
    Revive = 1,                    // revive offer in a level
    SkipInGame = 2,                // skip the level from the level HUD
    SkipInHome = 3,                // skip a level from home
    LiveInHome = 4,                // hearts at home
    CoinInHome = 5,                // coins at home
    CoinInRequest = 6,             // coin request popup
    GetSkinInShop = 7,             // skin from the shop
    GetSkinInNewSkin = 8,          // new-skin popup
    LiveInGame = 9,                // paid heart pickup in a level
    ClaimDailyX2 = 10,             // double daily reward
    MagnetGame = 11,               // paid magnet pickup in a level
    TrySkinInHome = 12,            // try a skin from the home panel
    TrySkinInGame = 13,            // try a caged skin in a level
    TrySkinInShop = 14,            // try a skin in the shop
    GetSkinInHome = 15,            // take a skin from the home panel
    ClaimSkinDaily = 16,           // no placement uses it
    MagnetInHome = 17,             // magnet at home
    StartSpin = 18,                // spin the wheel
    X2SpinReward = 19,             // double a spin reward
    GetSkinSpin = 20,              // no placement uses it
    AddAdsCount = 21,              // personal item card ad
    OpenBoxLottery = 22,           // open a lottery box
    StickClashUpgrade = 23,        // arena upgrade
    X2CoinStickClashLose = 24,     // double coins after an arena defeat
    GetRewardStickClashWin = 25,   // arena win reward
    OpenBoxAdsWordCompleted = 26,  // word completion box
    X2RewardWordCompleted = 27,    // double word reward
    AdsMessageRequest = 28,        // ad offer panel
};

// One more than the highest placement number.
inline constexpr int kRewardIdLimit = 29;

std::string ToString(RewardType type);
std::string ToString(RewardID id);

}  // namespace game
