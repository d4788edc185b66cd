#pragma once
// What an in-level ad offer pays for (the ad offer panel, AdsMessagePanel). The numbers are
// fixed.
namespace game {

enum class ItemType : int {
    Skin = 0,
    Heart = 1,
    Magnet = 2,
};

}  // namespace game
