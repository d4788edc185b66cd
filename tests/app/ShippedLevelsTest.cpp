// The levels the game ships (content/levels/level_NNN.tmj): every map passes the content check,
// and every level's recorded solution (content/levels/solutions/level_NNN.json), played headless
// through the level scene as `frostfire replay --level N` plays it, wins the level with no
// death. A map change that breaks its solution (a moved ledge, a pool in the way) fails here.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/ValidateCommand.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/PrefabRegistry.h"
#include "game/level/GamePrefabs.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The shipped level maps by level number.
std::map<int, fs::path> ShippedMaps(const fs::path& levels) {
    std::map<int, fs::path> maps;
    const std::regex name(R"(level_(\d{3})\.tmj)");
    for (const auto& entry : fs::directory_iterator(levels)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (entry.is_regular_file() && std::regex_match(file, m, name))
            maps[std::stoi(m[1].str())] = entry.path();
    }
    return maps;
}

TEST(ShippedLevelsTest, EveryMapPassesTheCheckAndItsSolutionWinsTheLevelWithoutADeath) {
    engine::LogCapture quiet;
    const fs::path levels = fs::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "levels";
    const std::map<int, fs::path> maps = ShippedMaps(levels);
    ASSERT_FALSE(maps.empty()) << "no level_NNN.tmj in " << levels;
    // The game plays the levels in order: they are numbered from 1 without a gap.
    EXPECT_EQ(maps.begin()->first, 1);
    EXPECT_EQ(maps.rbegin()->first, static_cast<int>(maps.size()));

    {
        engine::PrefabRegistry prefabs;
        game::RegisterGamePrefabs(prefabs);
        std::ostringstream out, err;
        EXPECT_EQ(app::RunValidateCommand(prefabs, {levels.string()}, out, err), 0)
            << out.str() << err.str();
    }

    for (const auto& [level, map] : maps) {
        SCOPED_TRACE(map.filename().string());
        const fs::path solution = levels / "solutions" / map.filename().replace_extension(".json");
        if (!fs::is_regular_file(solution)) {
            ADD_FAILURE() << "level " << level << " has no recorded solution " << solution;
            continue;
        }
        testing_support::TempDir data;
        testing::internal::CaptureStdout();
        const int code = app::Main({"replay", "--level", std::to_string(level), "--input",
                                    solution.string(), "--json", "--data-dir", data.path().string(),
                                    "--seed", "1", "--now", "2026-12-23T10:00:00"});
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0) << printed;
        const auto summary = nlohmann::json::parse(printed, nullptr, false);
        if (summary.is_discarded()) {
            ADD_FAILURE() << "level " << level << ": the replay printed no summary:\n" << printed;
            continue;
        }
        // It ran in the level's own scene, from the start.
        ASSERT_FALSE(summary["sceneLoads"].empty());
        EXPECT_EQ(summary["sceneLoads"][0]["name"], "Level" + std::to_string(level));
        EXPECT_EQ(summary["won"], true) << "level " << level << " not won; characters at the "
                                        << "end: " << summary["characters"].dump();
        for (const char* who : {"fire", "ice"})
            EXPECT_EQ(summary["characters"][who]["deaths"], 0)
                << "level " << level << ": the " << who << " character died";
    }
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
}

}  // namespace
