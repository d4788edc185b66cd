#pragma once
// The four looks of a level (doors, terrain): GameManager::levelTheme holds one.
namespace game {

enum class LevelTheme { Theme1 = 0, Theme2 = 1, Theme3 = 2, Theme4 = 3 };

inline constexpr int kLevelThemeCount = 4;

}  // namespace game
