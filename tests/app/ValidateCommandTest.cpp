/*
 * Runs the validate command's content check on small folders written on the spot, then compares
 * its exit code and two text streams with what is expected. Code 0 goes with content without
 * problems, warnings allowed; 1 with problems listed on out; 2 with arguments the command refuses.
 * In the fixture tests, Write fills a temporary folder and Run checks it whole, while tests that
 * need the game's own prefabs or a single file call RunValidateCommand directly. The remaining
 * tests hold the command and its registry against their neighbours: the level loader, the prefab
 * table in the docs and the ranges of prefab fields.
 */
#include "app/ValidateCommand.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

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

// GoogleTest builds a new fixture object for each TEST_F, so folder, registry and streams start
// fresh and no test sees the files of another.
class ValidateCommandTest : public ::testing::Test {
protected:
    // The parent folders come first because an ofstream does not create them. Opening truncates an
    // existing file, which the tests that write one name several times rely on. The stream is a
    // temporary, so the text is flushed and closed before the command reads it.
    void Write(const std::string& relative, const std::string& text) {
        fs::path p = dir.path() / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Both streams are emptied first, so a second Run in one test sees only its own output. Direct
    // calls to RunValidateCommand append instead; tests that make several must clear out
    // themselves where old text would mislead them.
    int Run() {
        out.str("");
        err.str("");
        return RunValidateCommand(prefabs, {dir.path().string()}, out, err);
    }
    // The sprite library is reached through a static call, so it is not renewed with the fixture
    // object. Resetting it keeps one test's sprites from reaching the next.
    void TearDown() override { engine::SpriteLibrary::Reset(); }

    testing_support::TempDir dir;
    // A registry made for the tests. Tests on game types such as Cage and Box pass the game's
    // registry instead.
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
    // The two JSON files are sprites.json and remote_defaults.json; maps are counted apart
    // although they hold JSON too. Had .cache/broken.json been read, the count would be 3 and its
    // lone brace a problem.
    EXPECT_NE(text.find("checked 2 maps, 2 JSON files; 0 problems, 2 warnings"), std::string::npos)
        << text;
}

TEST_F(ValidateCommandTest, ListsEveryProblemWithItsFile) {
    // Six files with one fault each, so a check that stopped at the first bad file, or at the
    // first bad map, would come up short.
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
    // Sorted by path, not in the order written above: other.json comes before sprites.json
    // although it was written last. The loop below compares by index, so a change of the command's
    // order fails here. For sprites.json only the path is fixed, not the wording.
    const std::vector<std::string> starts = {
        "levels/level_001.tmj: object 7 'exit': unknown type 'Dor'",
        "levels/level_002.tmj: object 3 'lever' (Switch): property 'door': refers to object 42",
        "levels/level_003.tmj: not valid JSON",
        "other.json: not valid JSON",
        "remote_defaults.json: must hold a JSON object",
        "sprites.json",
    };
    // Six problems and the summary make 7 lines. This has to be an ASSERT, since the loop would
    // otherwise index past the end of a shorter list.
    ASSERT_EQ(lines.size(), starts.size() + 1) << out.str();
    // rfind with position 0 can match only at the start, so a result of 0 means "starts with".
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_EQ(lines[i].rfind(starts[i], 0), 0u) << lines[i];
    EXPECT_NE(lines.back().find("6 problems"), std::string::npos) << lines.back();
}

TEST_F(ValidateCommandTest, ChecksTheLanguageTableWhenTheBuildReadsXml) {
    // The row element is never closed, so the text is not well-formed. There is no sprites.json
    // either, yet that alone is no problem here: it is reported once the folder has a level, as a
    // later test shows.
    Write("Language.xml", "<table><row></table>");
    const int code = Run();
#if defined(FROSTFIRE_HAVE_PUGIXML)
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out.str().rfind("Language.xml: not well-formed XML: ", 0), 0u) << out.str();
#else
    // A file that cannot be checked does not fail the run, but both its own line and the summary
    // must say so.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out.str().rfind("Language.xml: not checked (this build has no XML reader)", 0), 0u)
        << out.str();
    EXPECT_NE(out.str().find("1 XML file not checked"), std::string::npos) << out.str();
#endif
}

TEST_F(ValidateCommandTest, RefusesAFolderThatIsNotThere) {
    // Code 2 keeps a call that could not be carried out apart from 1, which means content was
    // checked and found faulty.
    EXPECT_EQ(RunValidateCommand(prefabs, {(dir.path() / "missing").string()}, out, err), 2);
    EXPECT_NE(err.str().find("is not a folder"), std::string::npos);
    // More than one path is refused as well. Only the code is compared, because err still holds
    // the message of the call before.
    EXPECT_EQ(RunValidateCommand(prefabs, {"a", "b"}, out, err), 2);
}

// The level fixtures of the tests pass the content check with every game prefab.
TEST(ValidateGamePrefabsTest, TheFixtureLevelsPassWithTheGamePrefabs) {
    engine::PrefabRegistry prefabs;
    game::RegisterGamePrefabs(prefabs);
    std::ostringstream out, err;
    // Checks the folder as a whole, so a level added to the fixtures later is covered without
    // being named here.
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
    // For a map given by itself the line starts with the path as passed in; in a folder check it
    // starts with the path relative to that folder.
    EXPECT_EQ(problem.rfind(map.string() + ": object ", 0), 0u) << out.str();
    EXPECT_NE(problem.find(" 'cage' (Cage): property 'skinID' is 40; it must be from 0 to 26"),
              std::string::npos)
        << problem;
    EXPECT_NE(summary.find("checked 1 map, 0 JSON files; 1 problem"), std::string::npos) << summary;

    // Loads the same file under the same name, map.string(), because the name opens the message
    // and the texts could not be equal otherwise. Comparing the whole vector also shows that the
    // loader reports this one error and no other.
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
    // The file exists, so it is refused for its kind, with 2 like a missing folder and not with 1.
    EXPECT_EQ(RunValidateCommand(prefabs, {(dir.path() / "notes.txt").string()}, out, err), 2);
    EXPECT_NE(err.str().find("is not a content file"), std::string::npos) << err.str();
}

// The language table is read by the game's own reader: what it cannot use is a problem.
TEST_F(ValidateCommandTest, ReportsWhatTheGamesReaderOfTheLanguageTableReports) {
    const std::string decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    const std::string keyRow = R"(<Row key="KEY"><C>English</C><C>Deutsch</C></Row>)";
    const std::string playRow = R"(<Row key="Play"><C>Play</C><C>Spielen</C></Row>)";
    struct Case {
        std::string xml, problem;  // problem "": none
    };
    // Each faulty case departs from the first one in a single point: the key row, the text rows,
    // the declaration or a repeated key. A repeated row is only skipped by the reader, yet it
    // still counts as a problem.
    const std::vector<Case> cases = {
        {decl + "<Language>" + keyRow + playRow + "</Language>", ""},
        // No key row: no language could be selected.
        {decl + "<Language>" + playRow + R"(<Row key="Quit"><C>Quit</C><C>Ende</C></Row>)" +
             "</Language>",
         "Language.xml: the first row has the key 'Play' instead of 'KEY'"},
        {decl + "<Language>" + keyRow + "</Language>",
         "Language.xml: the table <Language> needs the KEY row and at least one text row"},
        {"<Language>" + keyRow + playRow + "</Language>",
         "Language.xml: expected the XML declaration followed by the table element"},
        {decl + "<Language>" + keyRow + playRow + playRow + "</Language>",
         "Language.xml: row skipped: <Row key=\"Play\">"},
    };
    // Every case overwrites the same file, and Run clears the output, so no case sees the text of
    // the one before.
    for (const Case& c : cases) {
        Write("Language.xml", c.xml);
        EXPECT_EQ(Run(), c.problem.empty() ? 0 : 1) << c.xml << '\n' << out.str();
        if (!c.problem.empty()) {
            EXPECT_EQ(out.str().rfind(c.problem, 0), 0u) << c.xml << '\n' << out.str();
        }
    }
}

// The game draws every sprite from sprites.json: a content folder needs one with sprites.
TEST_F(ValidateCommandTest, AContentFolderNeedsASpriteTableWithSprites) {
    Write("levels/level_001.tmj", testing_support::ReadMapFixture("good.tmj"));
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(out.str().rfind("sprites.json: missing; ", 0), 0u) << out.str();
    // The second text has another member beside the empty table, so "no sprites" must come from
    // the table itself and not from the file being otherwise empty.
    for (const char* empty : {R"({"sprites": {}})", R"({"sprites": {}, "note": "none yet"})"}) {
        Write("sprites.json", empty);
        EXPECT_EQ(Run(), 1) << empty;
        EXPECT_NE(out.str().find("sprites.json: holds no sprites"), std::string::npos) << out.str();
    }
}

// A map in the game's content layout, from plain_run.tmj, written to dir/levels/level_001.tmj.
fs::path WriteLevel(const testing_support::TempDir& dir,
                    const std::function<void(nlohmann::json&)>& change) {
    // Starts from the fixture file on each call, so a second call in one test drops the change
    // made by the first.
    std::ifstream in(level_test::LevelFixture("plain_run.tmj"));
    nlohmann::json map = nlohmann::json::parse(in);
    change(map);
    const fs::path file = dir.path() / "levels" / "level_001.tmj";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << map.dump();
    return file;
}

// Returns a reference into the map, so assigning through it edits the map that WriteLevel then
// saves. Only the first layer is searched. An unknown id throws, which GoogleTest reports as a
// failure, instead of leaving the map unchanged unnoticed.
nlohmann::json& Object(nlohmann::json& map, int id) {
    for (nlohmann::json& o : map["layers"][0]["objects"])
        if (o["id"] == id) return o;
    throw std::out_of_range("no object " + std::to_string(id));
}

TEST_F(ValidateCommandTest, ASpriteAMapNamesMustBeInTheSpriteTable) {
    WriteLevel(dir, [](nlohmann::json& map) {
        // Object 1 names a sprite outside the table and object 2 one inside it, so the single
        // problem expected below shows that only the absent name is reported. The assignment
        // replaces all properties the object had.
        Object(map, 1)["properties"] = {
            {{"name", "sprite"}, {"type", "string"}, {"value", "Ground/Nope"}}};
        Object(map, 2)["properties"] = {
            {{"name", "sprite"}, {"type", "string"}, {"value", "Ground/Ice"}}};
    });
    Write("sprites.json", R"({"sprites": {"Ground/Ice": {"shape": "rect", "fill": "#9fd8ff"}}})");
    EXPECT_EQ(RunValidateCommand(level_test::GamePrefabs(), {dir.path().string()}, out, err), 1);
    std::istringstream lines(out.str());
    std::string problem, summary;
    std::getline(lines, problem);
    std::getline(lines, summary);
    EXPECT_EQ(problem.rfind("levels/level_001.tmj: object 1 ", 0), 0u) << out.str();
    EXPECT_NE(problem.find("(Ground): property 'sprite' is \"Ground/Nope\", which is not a "
                           "sprite of the sprite table"),
              std::string::npos)
        << problem;
    EXPECT_NE(summary.find("1 problem,"), std::string::npos) << summary;
    // Without the table (one map checked alone) the name cannot be checked.
    out.str("");
    // sprites.json still lies in the temporary folder, but a check of one file neither looks for
    // it nor keeps the table of the run before, so the same "Ground/Nope" now passes.
    EXPECT_EQ(RunValidateCommand(level_test::GamePrefabs(),
                                 {(dir.path() / "levels" / "level_001.tmj").string()}, out, err),
              0)
        << out.str();
}

// Numbers the game hands to physics and to the map's conversion to world units must be sane.
TEST_F(ValidateCommandTest, AnInsaneMassOrScaleFailsTheCheck) {
    WriteLevel(dir, [](nlohmann::json& map) {
        // Replaces the property in place. If the fixture had no pixelsPerUnit, nothing would
        // change and the expected problem below would be absent, failing the test.
        for (nlohmann::json& p : map["properties"])
            if (p["name"] == "pixelsPerUnit")
                p = {{"name", "pixelsPerUnit"}, {"type", "float"}, {"value", 1e-40}};
    });
    // With a sprite in the table, a missing or empty table cannot be the problem that comes first
    // in the output.
    Write("sprites.json",
          R"({"sprites": {"Ground/Temple": {"shape": "rect", "fill": "#6f624a"}}})");
    EXPECT_EQ(RunValidateCommand(level_test::GamePrefabs(), {dir.path().string()}, out, err), 1);
    EXPECT_EQ(out.str().rfind("levels/level_001.tmj: map: property 'pixelsPerUnit': must be a "
                              "number from 1 to 10000",
                              0),
              0u)
        << out.str();

    // The map is built from the fixture again, so its scale is back to normal and the mass is the
    // fault under test. 3e38 still fits a float, whose limit is about 3.4e38, so it takes a range
    // check and not an overflow to refuse it.
    WriteLevel(dir, [](nlohmann::json& map) {
        map["layers"][0]["objects"].push_back(
            {{"id", 90},
             {"name", "crate"},
             {"type", "Box"},
             {"x", 600},
             {"y", 320},
             {"width", 32},
             {"height", 32},
             {"rotation", 0},
             {"visible", true},
             {"properties", {{{"name", "mass"}, {"type", "float"}, {"value", 3e38}}}}});
        // Tiled keeps nextobjectid above every id in use, so adding object 90 moves it to 91.
        map["nextobjectid"] = 91;
    });
    out.str("");
    EXPECT_EQ(RunValidateCommand(level_test::GamePrefabs(), {dir.path().string()}, out, err), 1);
    EXPECT_NE(out.str().find("object 90 'crate' (Box): property 'mass' is "), std::string::npos)
        << out.str();
}

// Every number field of a game prefab has a range, so a validated map feeds the physics and
// the game only finite, sane numbers.
// docs/levels.md's prefab table is what `frostfire validate --prefab-table` prints (the
// registry's table with a picture of each prefab), between its two marker lines; and every
// registered prefab has its picture in docs/prefabs/.
TEST(ValidateGamePrefabsTest, TheDocsPrefabTableIsTheCommandsAndEveryPrefabHasItsPicture) {
    engine::PrefabRegistry prefabs;
    game::RegisterGamePrefabs(prefabs);
    const auto docs =
        std::filesystem::path(FROSTFIRE_SOURCE_CONTENT_DIR).parent_path() / "docs" / "levels.md";
    std::ifstream in(docs);
    ASSERT_TRUE(in) << docs;
    std::ostringstream table;
    int markers = 0;
    // The marker count doubles as the state: 0 before the table, 1 inside it, 2 after it. Marker
    // lines are counted but not copied, and getline drops the line end, so it is put back for the
    // exact comparison below.
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("<!-- prefab table", 0) == 0) {
            ++markers;
            continue;
        }
        if (markers == 1) table << line << '\n';
    }
    // With a single marker, everything down to the end of the document would have been taken for
    // the table.
    ASSERT_EQ(markers, 2) << docs << " needs its two '<!-- prefab table' marker lines";
    std::ostringstream printed, err;
    ASSERT_EQ(app::RunValidateCommand(prefabs, {"--prefab-table"}, printed, err), 0) << err.str();
    EXPECT_EQ(table.str(), printed.str())
        << "docs/levels.md's prefab table is not the registry's: replace the lines between its "
           "markers with the output of `frostfire validate --prefab-table`";
    // PrefabPicture's path is taken relative to the docs folder, the parent of levels.md.
    for (const std::string& type : prefabs.Types())
        EXPECT_TRUE(std::filesystem::is_regular_file(docs.parent_path() / app::PrefabPicture(type)))
            << type << " has no picture " << app::PrefabPicture(type)
            << " in docs/: give it a sample in tools/levelgen (samples() of its el_*.py) and run "
               "`python3 tools/prefab_pictures.py "
            << type << "`";
}

TEST(ValidateGamePrefabsTest, EveryNumberFieldOfAGamePrefabHasARange) {
    const engine::PrefabRegistry& prefabs = level_test::GamePrefabs();
    // A std::function, captured by reference, because the lambda calls itself for the members of a
    // field. The recursion ends at fields without members, and where grows on the way down, as in
    // "Type.field.member", so a failure names the exact field.
    std::function<void(const std::string&, const std::vector<engine::FieldSpec>&)> check =
        [&](const std::string& where, const std::vector<engine::FieldSpec>& fields) {
            for (const engine::FieldSpec& f : fields) {
                // Only Float fields are asked for a range, and both ends must be set.
                if (f.type == engine::PropertyType::Float) {
                    EXPECT_TRUE(f.min && f.max) << where << "." << f.name << " has no range";
                }
                check(where + "." + f.name, f.members);
            }
        };
    for (const std::string& type : prefabs.Types())
        check(type, prefabs.Find(type)->fields());
}

// The level table is read by the game's reader and must agree with the folder's maps and sprites.
TEST_F(ValidateCommandTest, TheLevelTableMustAgreeWithTheMaps) {
    Write("levels/level_001.tmj", testing_support::ReadMapFixture("good.tmj"));
    Write("sprites.json", R"({"sprites": {"Coin": {"shape": "circle", "fill": "#ffd23a"}}})");
    // The agreeing case: one map, one entry. The scene is "Level1" without padding although the
    // map file is level_001.tmj, and both icons name the one sprite in the table.
    Write("levels/progress.json", R"({"iconCoin": "Coin", "levels": [
        {"scene": "Level1", "levelType": "Coin", "iconLevel": "Coin"}]})");
    EXPECT_EQ(Run(), 0) << out.str();

    Write("levels/progress.json", R"({"iconCoin": "Coin", "levels": [
        {"scene": "Level01", "levelType": "Rescue", "iconLevel": "Boss/1"}]})");
    EXPECT_EQ(Run(), 1);
    // One entry breaks several rules at once, and each must be reported; the first fault does not
    // hide the rest. The lines are searched anywhere in the output, so their order is left open.
    for (const char* line : {
             "levels/progress.json: level 1: scene \"Level01\" must be \"Level1\"",
             "levels/progress.json: level 1: the entry is Rescue but the map has no cage",
             "levels/progress.json: level 1: is Rescue but the game does not end it with a cage",
             "levels/progress.json: level 1: iconLevel \"Boss/1\" is not a sprite",
         })
        EXPECT_NE(out.str().find(line), std::string::npos) << line << "\n" << out.str();

    Write("levels/progress.json", R"({"iconCoin": "Coin", "levels": [{"scene": "Level1"}]})");
    EXPECT_EQ(Run(), 1);
    // The entry lacks levelType. The message gives its place twice: levels[0] counts from 0 as in
    // the JSON array, level 1 from 1 as in the game.
    EXPECT_NE(out.str().find("levels/progress.json: levels[0] (level 1): levelType must be"),
              std::string::npos)
        << out.str();
}

}  // namespace
}  // namespace app
