#include "game/core/SkinType.h"

#include <array>
#include <string_view>

namespace game {

std::string ToString(SkinType type) {
    static constexpr std::array<std::string_view, 5> kNames = {"Try", "Get", "Use", "Buy",
                                                               "GetProgress"};
    const int v = static_cast<int>(type);
    if (v >= 0 && v < static_cast<int>(kNames.size())) return std::string(kNames[v]);
    return std::to_string(v);
}

}  // namespace game
