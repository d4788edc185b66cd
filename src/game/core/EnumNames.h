#pragma once
// Names of the game's enumerations, looked up in a table indexed by the value; gaps in the
// numbering are empty entries.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// The value's name, or empty for a number outside the table or in one of its gaps.
template <std::size_t N>
constexpr std::string_view EnumName(const std::array<std::string_view, N>& names, int value) {
    return value >= 0 && value < static_cast<int>(N) ? names[value] : std::string_view{};
}

// The value's name, or the number in decimal when it names nothing (as reports send it).
template <std::size_t N>
std::string EnumText(const std::array<std::string_view, N>& names, int value) {
    std::string_view name = EnumName(names, value);
    return name.empty() ? std::to_string(value) : std::string(name);
}

}  // namespace game
