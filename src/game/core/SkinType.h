#pragma once
// What happened to a skin, as analytics records it (SkinTracking). The numbers are fixed.
// ToString gives the name exactly as written here; a number that names no step reads as that
// number in decimal.
#include <string>

namespace game {

enum class SkinType : int {
    Try = 0,
    Get = 1,
    Use = 2,
    Buy = 3,
    GetProgress = 4,
};

std::string ToString(SkinType type);

}  // namespace game
