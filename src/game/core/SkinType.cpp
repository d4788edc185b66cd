/*
 * Turns a SkinType into its name by using its number as an index, so the array must follow the
 * enum's order: Buy is 3 and gives kNames[3].
 */
#include "game/core/SkinType.h"

#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

std::string ToString(SkinType type) {
    static constexpr std::array<std::string_view, 5> kNames = {"Try", "Get", "Use", "Buy",
                                                               "GetProgress"};
    return EnumText(kNames, static_cast<int>(type));
}

}  // namespace game
