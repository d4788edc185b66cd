#pragma once
// The level table: one entry per level, in level order (entry i describes level i + 1), with
// the level's scene, its kind and its icon. It is level data, kept with the maps in
// content/levels/progress.json:
//
//   { "iconCoin": "Progress/Coin",
//     "levels": [ { "scene": "Level1", "levelType": "Coin", "iconLevel": "Progress/Coin" },
//                 { "scene": "Level3", "levelType": "Rescue", "iconLevel": "Progress/Rescue" },
//                 { "scene": "Level10", "levelType": "Boss", "iconLevel": "Boss/1" }, ... ] }
//
// levelType is "Rescue", "Boss", "Coin" (an ordinary level) or "Bonus"; iconLevel is a sprite
// of content/sprites.json (a block's tenth level: its boss picture). customIcon (bool) and
// idSkinRescue (int) are optional (false, 0) and read by nothing: a rescue level's cage carries
// its own skin.
//
// The reader takes the whole table or nothing: every problem is a line naming the file and the
// entry ("levels/progress.json: levels[12] (level 13): levelType must be one of ..."), and a
// table with any problem is refused, so a game with a broken table shows no progression strip
// and plays on.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class LevelType { Rescue = 0, Boss = 1, Coin = 2, Bonus = 3 };

std::string_view LevelTypeName(LevelType type);

struct LevelProgress {
    std::string scene;
    LevelType levelType = LevelType::Coin;
    std::string iconLevel;
    bool customIcon = false;
    int idSkinRescue = 0;
};

struct LevelProgressData {
    std::vector<LevelProgress> levels;
    std::string iconCoin;

    // The entry of a level (1-based), or nullptr past the table.
    const LevelProgress* Level(int level) const;
};

// The table's resource name in the content folder.
inline constexpr std::string_view kLevelProgressResource = "levels/progress";

// Reads a table from its text; `name` leads every problem line. nullopt when it has problems.
std::optional<LevelProgressData> ReadLevelProgress(std::string_view text, std::string_view name,
                                                   std::vector<std::string>& problems);

// The content folder's table, read once per content folder and kept (nullptr, with its problems
// in the log as errors, when it is missing or broken). ReloadLevelProgress forgets it. A strip
// holding it keeps it alive after the folder changes.
std::shared_ptr<const LevelProgressData> LevelProgressTable();
void ReloadLevelProgress();

// Checks a table against the maps of the levels that ship (level number -> whether its map
// holds a rescue cage): every shipped level has an entry whose scene is the level's scene
// ("Level7"); a shipped map with a cage is a Rescue entry and a Rescue entry's map has a cage;
// every entry's type agrees with the game's rescue rule (levels 3, 15, 25, ...); and, given
// spriteExists, every icon names a sprite. One line per problem, led by `name`.
std::vector<std::string> CheckLevelProgressAgainstMaps(
    const LevelProgressData& data, std::string_view name, const std::map<int, bool>& shippedMaps,
    const std::function<bool(std::string_view)>& spriteExists = {});

}  // namespace game
