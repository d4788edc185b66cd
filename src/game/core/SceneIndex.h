#pragma once
// The game's build indices: 0 is the start-up scene, 1 the home scene, level L is build index
// L + 1, and the arena is the scene "StickClashModeScene".
#include <string>

namespace game {

constexpr int kStartUpScene = 0;
constexpr int kHomeScene = 1;
// Highest level number that has a slot in the table.
constexpr int kMaxLevel = 200;
// The arena sits after every level slot so that "the next build index" never leads into it.
constexpr int kArenaScene = kMaxLevel + 2;
inline const std::string kArenaSceneName = "StickClashModeScene";

constexpr int LevelBuildIndex(int level) {
    return level + 1;
}
inline std::string LevelSceneName(int level) {
    return "Level" + std::to_string(level);
}

}  // namespace game
