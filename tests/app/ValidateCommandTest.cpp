#include "app/ValidateCommand.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/World.h"
#include "game/level/GamePrefabs.h"
#include "game/level/LevelLoader.h"
#include "game/level/LevelScenarioTestScene.h"
#include "support/MapFixtures.h"
#include "support/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class ValidateCommandTest : public ::testing::Test {
protected:
    void Write(const std::string& relative, const std::string& text) {
        fs::path p = dir.path() / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    int Run() {
        out.str("");
        err.str("");
        return RunValidateCommand(prefabs, {dir.path().string()}, out, err);
    }
    void TearDown() override { engine::SpriteLibrary::Reset(); }

    testing_support::TempDir dir;
    engine::PrefabRegistry prefabs = testing_support::MakeTestPrefabs();
    std::ostringstream out, err;
};

TEST_F(ValidateCommandTest, CleanContentPasses) {
    Write("levels/level_001.tmj", testing_support::ReadMapFixture("good.tmj"));
    Write("levels/level_002.tmj", testing_support::ReadMapFixture("tile_layer.tmj"));
    Write("sprites.json", R"({"sprites": {"Coin": {"shape": "circle", "fill": "#ffd23a"}}})");
    Write("remote_defaults.json", R"({"game_remote": "{}"})");
    Write(".cache/broken.json", "{");  // hidden: not content

    EXPECT_EQ(Run(), 0) << out.str();
    const std::string text = out.str();
    // The tile layer is only a warning.
    EXPECT_NE(text.find("warning: levels/level_002.tmj: layer 'Backdrop': tile layer ignored"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("checked 2 maps, 2 JSON files; 0 problems, 2 warnings"), std::string::npos)
        << text;
}

TEST_F(ValidateCommandTest, ListsEveryProblemWithItsFile) {
    Write("levels/level_001.tmj", testing_support::ReadMapFixture("unknown_type.tmj"));
    Write("levels/level_002.tmj", testing_support::ReadMapFixture("dangling_reference.tmj"));
    Write("levels/level_003.tmj", "not json");
    Write("sprites.json", R"({"sprites": {"Bad": {"shape": "hexagon"}}})");
    Write("remote_defaults.json", "[1, 2]");
    Write("other.json", "{\"a\": }");

    EXPECT_EQ(Run(), 1);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const std::vector<std::string> starts = {
        "levels/level_001.tmj: object 7 'exit': unknown type 'Dor'",
        "levels/level_002.tmj: object 3 'lever' (Switch): property 'door': refers to object 42",
        "levels/level_003.tmj: not valid JSON",
        "other.json: not valid JSON",
        "remote_defaults.json: must hold a JSON object",
        "sprites.json",
    };
    ASSERT_EQ(lines.size(), starts.size() + 1) << out.str();
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_EQ(lines[i].rfind(starts[i], 0), 0u) << lines[i];
    EXPECT_NE(lines.back().find("6 problems"), std::string::npos) << lines.back();
}

TEST_F(ValidateCommandTest, ChecksTheLanguageTableWhenTheBuildReadsXml) {
    Write("Language.xml", "<table><row></table>");
    const int code = Run();
#if defined(FROSTFIRE_HAVE_PUGIXML)
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out.str().rfind("Language.xml: not well-formed XML: ", 0), 0u) << out.str();
#else
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out.str().rfind("Language.xml: not checked (this build has no XML reader)", 0), 0u)
        << out.str();
    EXPECT_NE(out.str().find("1 XML file not checked"), std::string::npos) << out.str();
#endif
}

TEST_F(ValidateCommandTest, RefusesAFolderThatIsNotThere) {
    EXPECT_EQ(RunValidateCommand(prefabs, {(dir.path() / "missing").string()}, out, err), 2);
    EXPECT_NE(err.str().find("is not a folder"), std::string::npos);
    EXPECT_EQ(RunValidateCommand(prefabs, {"a", "b"}, out, err), 2);
}

// The level fixtures of the tests pass the content check with every game prefab.
TEST(ValidateGamePrefabsTest, TheFixtureLevelsPassWithTheGamePrefabs) {
    engine::PrefabRegistry prefabs;
    game::RegisterGamePrefabs(prefabs);
    std::ostringstream out, err;
    EXPECT_EQ(RunValidateCommand(prefabs, {level_test::LevelFixture("").parent_path().string()},
                                 out, err),
              0)
        << out.str() << err.str();
}

// The check of one map is the loader's: the map it refuses, the game refuses with the same line.
TEST(ValidateGamePrefabsTest, ACageWithAnUnknownSkinFailsTheCheckOfItsFileAndTheLoadAlike) {
    testing_support::TempDir dir;
    const fs::path map = level_test::MapWith(
        dir, nlohmann::json::array(
                 {{{"name", "cage"},
                   {"type", "Cage"},
                   {"x", 640},
                   {"y", 384},
                   {"properties", {{{"name", "skinID"}, {"type", "int"}, {"value", 40}}}}}}));
    std::ostringstream out, err;
    EXPECT_EQ(RunValidateCommand(level_test::GamePrefabs(), {map.string()}, out, err), 1);
    std::istringstream lines(out.str());
    std::string problem, summary;
    std::getline(lines, problem);
    std::getline(lines, summary);
    EXPECT_EQ(problem.rfind(map.string() + ": object ", 0), 0u) << out.str();
    EXPECT_NE(problem.find(" 'cage' (Cage): property 'skinID' is 40; it must be from 0 to 26"),
              std::string::npos)
        << problem;
    EXPECT_NE(summary.find("checked 1 map, 0 JSON files; 1 problem"), std::string::npos) << summary;

    engine::World world;
    engine::LogCapture quiet;
    const game::LevelLoadResult loaded = game::LoadLevel(world, map, map.string());
    EXPECT_EQ(loaded.errors, std::vector<std::string>{problem});
}

TEST_F(ValidateCommandTest, ChecksOneFileAndRefusesOneThatIsNoContent) {
    Write("level.tmj", testing_support::ReadMapFixture("good.tmj"));
    Write("notes.txt", "hello");
    EXPECT_EQ(RunValidateCommand(prefabs, {(dir.path() / "level.tmj").string()}, out, err), 0)
        << out.str();
    EXPECT_NE(out.str().find("checked 1 map, 0 JSON files; 0 problems"), std::string::npos)
        << out.str();
    EXPECT_EQ(RunValidateCommand(prefabs, {(dir.path() / "notes.txt").string()}, out, err), 2);
    EXPECT_NE(err.str().find("is not a content file"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace app
