#pragma once
// The levels the game ships: every content/levels/level_NNN.tmj of the source tree, by level
// number. Tests that play "every level" take their list from here, so a level added to the
// folder is played without editing them.
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace testing_support {

inline std::filesystem::path ShippedLevelsDir() {
    return std::filesystem::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "levels";
}

// The shipped level maps by level number.
inline std::map<int, std::filesystem::path> ShippedMaps() {
    std::map<int, std::filesystem::path> maps;
    const std::regex name(R"(level_(\d{3})\.tmj)");
    for (const auto& entry : std::filesystem::directory_iterator(ShippedLevelsDir())) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (entry.is_regular_file() && std::regex_match(file, m, name))
            maps[std::stoi(m[1].str())] = entry.path();
    }
    return maps;
}

// The shipped level numbers, in order.
inline std::vector<int> ShippedLevelNumbers() {
    std::vector<int> levels;
    for (const auto& [level, map] : ShippedMaps())
        levels.push_back(level);
    return levels;
}

}  // namespace testing_support
