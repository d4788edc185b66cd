/*
 * Reads, caches and checks the level table. LevelProgressTable fetches the text from the content
 * folder, has ReadLevelProgress turn it into data or problem lines, logs those lines and keeps the
 * result in file-level state shared with ReloadLevelProgress. CheckLevelProgressAgainstMaps is a
 * separate pass over a table already read: it compares the entries with the maps and the game's
 * rescue rule, and returns its findings instead of logging them.
 */
#include "game/progression/LevelProgressData.h"

#include <fmt/format.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "game/core/SceneIndex.h"
#include "game/elements/ExitDoor.h"

namespace game {
namespace {

// Used both ways: the reader matches these names exactly, case included, and LevelTypeName prints
// them. A new LevelType needs a row here, and its name added to the reader's two messages.
constexpr std::array<std::pair<LevelType, std::string_view>, 4> kTypeNames{{
    {LevelType::Rescue, "Rescue"},
    {LevelType::Boss, "Boss"},
    {LevelType::Coin, "Coin"},
    {LevelType::Bonus, "Bonus"},
}};

// The library starts its messages with a bracketed tag such as "[json.exception.parse_error.101]
// "; the text after the first "] " is kept, or the whole message when there is no such mark.
std::string JsonError(const nlohmann::json::exception& e) {
    std::string what = e.what();
    if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    return what;
}

bool NonEmptyString(const nlohmann::json& v) {
    return v.is_string() && !v.get_ref<const std::string&>().empty();
}

}  // namespace

std::string_view LevelTypeName(LevelType type) {
    for (const auto& [t, name] : kTypeNames)
        if (t == type) return name;
    // Reached for a value without a row in kTypeNames.
    return "?";
}

// Level 1 is element 0, so 0 and negative numbers are turned away as well as those past the end.
// The pointer aims into `levels` and lasts only as long as that vector is unchanged.
const LevelProgress* LevelProgressData::Level(int level) const {
    if (level < 1 || level > static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<std::size_t>(level - 1)];
}

// Structural faults (bad JSON, no object, no level list) end the reading at once. Faults in single
// fields are noted and the reading goes on, so one run reports as many as it can.
std::optional<LevelProgressData> ReadLevelProgress(std::string_view text, std::string_view name,
                                                   std::vector<std::string>& problems) {
    // The caller's list may already hold lines; the count at entry lets the end tell whether this
    // read added some.
    const std::size_t before = problems.size();
    auto problem = [&](const std::string& line) {
        problems.push_back(fmt::format("{}: {}", name, line));
    };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        problem("not valid JSON: " + JsonError(e));
        return std::nullopt;
    }
    if (!doc.is_object()) {
        problem("must hold an object with \"levels\" and \"iconCoin\"");
        return std::nullopt;
    }
    LevelProgressData data;
    if (auto it = doc.find("iconCoin"); it != doc.end() && NonEmptyString(*it))
        data.iconCoin = it->get<std::string>();
    else
        problem("iconCoin must be a sprite name");
    auto levels = doc.find("levels");
    if (levels == doc.end() || !levels->is_array() || levels->empty()) {
        problem("levels must be a list of level entries");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < levels->size(); i++) {
        const nlohmann::json& e = (*levels)[i];
        // Gives both the array position and the level number, so element 12 is reported as
        // "levels[12] (level 13)".
        auto entryProblem = [&](std::string_view what) {
            problem(fmt::format("levels[{}] (level {}): {}", i, i + 1, what));
        };
        if (!e.is_object()) {
            entryProblem("must be an object");
            // Skipping the entry shifts the later ones in data.levels, which does no harm because
            // the problem just noted makes the whole table be refused.
            continue;
        }
        LevelProgress entry;
        if (auto it = e.find("scene"); it != e.end() && NonEmptyString(*it))
            entry.scene = it->get<std::string>();
        else
            entryProblem("scene must be the level's scene name");
        if (auto it = e.find("levelType"); it != e.end() && it->is_string()) {
            bool known = false;
            for (const auto& [t, typeName] : kTypeNames)
                if (it->get_ref<const std::string&>() == typeName) {
                    entry.levelType = t;
                    known = true;
                }
            if (!known)
                entryProblem(
                    fmt::format("levelType \"{}\" must be one of Rescue, Boss, Coin, Bonus",
                                it->get<std::string>()));
        } else {
            entryProblem("levelType must be one of Rescue, Boss, Coin, Bonus");
        }
        if (auto it = e.find("iconLevel"); it != e.end() && NonEmptyString(*it))
            entry.iconLevel = it->get<std::string>();
        else
            entryProblem("iconLevel must be a sprite name");
        // An absent optional field keeps the struct's default, while a present one of the wrong
        // kind, null included, is a problem.
        if (auto it = e.find("customIcon"); it != e.end()) {
            if (it->is_boolean())
                entry.customIcon = it->get<bool>();
            else
                entryProblem("customIcon must be true or false");
        }
        if (auto it = e.find("idSkinRescue"); it != e.end()) {
            // A number written with a decimal point, such as 2.0, is not an integer to the library
            // and is refused.
            if (it->is_number_integer())
                entry.idSkinRescue = it->get<int>();
            else
                entryProblem("idSkinRescue must be a whole number");
        }
        data.levels.push_back(std::move(entry));
    }
    // Entries with faults were stored too, so this test is what keeps a half-filled table from
    // getting out.
    if (problems.size() != before) return std::nullopt;
    return data;
}

namespace {
// The cached table and the two values that say whether it still applies. gTable may be null while
// gTableRead is true: that is a remembered failure.
std::shared_ptr<const LevelProgressData> gTable;
bool gTableRead = false;
std::filesystem::path gTableRoot;  // the content folder it was read from
}  // namespace

// Goes back to the content folder when nothing has been read yet, after ReloadLevelProgress, or
// when the content root has changed.
std::shared_ptr<const LevelProgressData> LevelProgressTable() {
    if (gTableRead && gTableRoot == engine::Content::root()) return gTable;
    // Drops the cache's own reference; a holder of the old table keeps it alive through its
    // shared_ptr.
    gTable.reset();
    // Marked as read before the attempt, so a missing or broken file is tried and logged once, and
    // later calls return nullptr quietly.
    gTableRead = true;
    gTableRoot = engine::Content::root();
    std::optional<std::string> text = engine::Content::ReadText(kLevelProgressResource, "json");
    if (!text) {  // the content reader said why
        engine::Log::Errorf("the level table {}.json cannot be read: no progression strip",
                            kLevelProgressResource);
        return nullptr;
    }
    std::vector<std::string> problems;
    const std::string name = std::string(kLevelProgressResource) + ".json";
    std::optional<LevelProgressData> data = ReadLevelProgress(*text, name, problems);
    for (const std::string& line : problems)
        engine::Log::Error(line);
    if (data) gTable = std::make_shared<const LevelProgressData>(std::move(*data));
    return gTable;
}

// Reads nothing itself; the next LevelProgressTable call does.
void ReloadLevelProgress() {
    gTable.reset();
    gTableRead = false;
}

// Two passes: the first goes through the shipped maps and compares scene and cage with the entry,
// the second goes through the whole table, including levels without a shipped map. One level can
// therefore be reported in both.
std::vector<std::string> CheckLevelProgressAgainstMaps(
    const LevelProgressData& data, std::string_view name, const std::map<int, bool>& shippedMaps,
    const std::function<bool(std::string_view)>& spriteExists) {
    std::vector<std::string> problems;
    auto problem = [&](int level, std::string_view what) {
        problems.push_back(fmt::format("{}: level {}: {}", name, level, what));
    };
    for (const auto& [level, hasCage] : shippedMaps) {
        const LevelProgress* entry = data.Level(level);
        if (!entry) {
            problem(level, fmt::format("the map ships but the table has no entry for it (it holds "
                                       "{} levels)",
                                       data.levels.size()));
            // Without an entry there is nothing to compare for this map.
            continue;
        }
        const std::string scene = LevelSceneName(level);
        if (entry->scene != scene)
            problem(level, fmt::format("scene \"{}\" must be \"{}\"", entry->scene, scene));
        const bool rescue = entry->levelType == LevelType::Rescue;
        if (hasCage && !rescue)
            problem(level, fmt::format("the map has a rescue cage but the entry is {}",
                                       LevelTypeName(entry->levelType)));
        if (!hasCage && rescue) problem(level, "the entry is Rescue but the map has no cage");
    }
    for (std::size_t i = 0; i < data.levels.size(); i++) {
        const int level = static_cast<int>(i) + 1;
        const bool rescue = data.levels[i].levelType == LevelType::Rescue;
        // Both directions count: a Rescue entry where the rule says no, and another type where it
        // says yes. If the rule holds for level 3 and the entry is Coin, the line reads "level 3:
        // is Coin but the game ends it with a rescue cage".
        if (rescue != ExitDoor::IsRescueLevelNumber(level))
            problem(level, rescue ? "is Rescue but the game does not end it with a cage"
                                  : fmt::format("is {} but the game ends it with a rescue cage",
                                                LevelTypeName(data.levels[i].levelType)));
        // An empty function turns the sprite checks off, here and for iconCoin below.
        if (spriteExists && !spriteExists(data.levels[i].iconLevel))
            problem(level, fmt::format("iconLevel \"{}\" is not a sprite of the sprite table",
                                       data.levels[i].iconLevel));
    }
    if (spriteExists && !spriteExists(data.iconCoin))
        problems.push_back(fmt::format("{}: iconCoin \"{}\" is not a sprite of the sprite table",
                                       name, data.iconCoin));
    return problems;
}

}  // namespace game
