// frostfire replay: an input script played headless from a scene, following the scene loads the
// game makes, with the summary of what happened; and the command line's errors.
#include "app/ReplayCommand.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <gtest/gtest.h>

#include <SDL.h>

#include "app/Application.h"
#include "app/WindowLoop.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/input/InputScript.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "game/characters/FireController.h"
#include "game/core/GameConfig.h"
#include "game/level/GameManager.h"
#include "support/TempDir.h"

namespace {

// Loads the scene "second" on its third frame.
class LoadsSecondOnFrame3 : public engine::Component {
public:
    void Update() override {
        // The count goes up before it is compared, so the load is asked for in the third Update
        // and not again, as frames_ only grows. LoadScene is a request: the switch comes at the
        // end of that frame, which the summary reports as frame 3.
        if (++frames_ == 3) engine::World::Current().LoadScene("second");
    }

private:
    int frames_ = 0;
};

// Reports one analytics event when it starts, and kills the fire character on its second frame.
class SecondScene : public engine::Component {
public:
    // TinyScenes fills this in while it builds the scene. Update tests it first, so the component
    // does nothing when no character is there.
    engine::Ref<game::FireController> fire;
    void Start() override { engine::Analytics::LogEvent("SecondSceneStarted"); }
    void Update() override {
        // The second scene is entered after frame 3, so an 8-frame run leaves it five frames,
        // enough to reach this second one.
        if (++frames_ == 2 && fire) fire->CharacterDead();
    }

private:
    int frames_ = 0;
};

// Tests pick these scenes by name or by number. A level scene's index is its level number plus
// one, and the error cases rely on there being no index 7 and no Level4.
void TinyScenes(engine::SceneTable& table) {
    table.Add(0, "first", [](engine::World& world) {
        world.CreateObject("loader").AddComponent<LoadsSecondOnFrame3>();
    });
    table.Add(1, "second", [](engine::World& world) {
        engine::GameObject& fire = world.CreateObject("Fire");
        // Both numbers are exact as floats, so the test can compare the position in the JSON for
        // equality.
        fire.transform().SetPosition({2.0f, 1.0f});
        auto& c = world.CreateObject("director").AddComponent<SecondScene>();
        c.fire = &fire.AddComponent<game::FireController>();
    });
    table.Add(2, "Level1", [](engine::World&) {});
    // A level run on its own: it counts the level as started.
    table.Add(3, "Level2", [](engine::World& world) {
        world.CreateObject("GameManager").AddComponent<game::GameManager>();
    });
}

class ReplayCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Prefs gets a bare pointer and the fixture keeps ownership, so a test that replaces the
        // store has to bind the new one itself.
        engine::Prefs::Use(store.get());
        previousSink = engine::Analytics::Use(&analytics);
        setup.registerScenes = TinyScenes;
    }
    // GoogleTest calls this before the fixture's members are destroyed, so neither global is left
    // pointing at a dead store or sink.
    void TearDown() override {
        engine::Analytics::Use(previousSink);
        engine::Prefs::Use(nullptr);
    }

    std::string Script(const std::string& name, const std::string& text) {
        // The stream is a temporary: the file is flushed and closed at the end of this statement,
        // before a run can read it.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    // Both streams are emptied first, so the checks after a run see that run's output alone. The
    // store and the analytics sink are not cleared and carry over between runs of one test.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return app::ReplayCommand::Run(args, out, err, setup);
    }

    testing_support::TempDir dir;
    engine::LogCapture log;
    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory();
    engine::RecordingAnalytics analytics;
    engine::AnalyticsSink* previousSink = nullptr;
    app::ReplayCommand::Setup setup;
    std::ostringstream out, err;
};

TEST_F(ReplayCommandTest, PlaysTheScriptAcrossASceneLoadAndSummarisesTheRun) {
    store->SetFloat(game::GameConfig::Key::Gold, 7.0f);
    store->SetFloat(game::GameConfig::Key::Heart, 0.0f);
    // The axis is held for frames 1 to 4, one frame past the scene load, so the input is still
    // going when the second scene takes over.
    const std::string script = Script("walk.json", R"({"frames": 8, "axes": [
        {"name": "Horizontal", "from": 1, "to": 4, "value": 1}]})");
    // A failed run must stop the test here: parsing an empty output would throw and hide the
    // reason held in err.
    ASSERT_EQ(Run({"--scene", "first", "--input", script, "--json"}), 0) << err.str();
    const auto j = nlohmann::json::parse(out.str());

    EXPECT_EQ(j["script"], script);
    EXPECT_EQ(j["won"], false);
    EXPECT_EQ(j["frames"], 8);
    // Played frames and script length agree because --frames was not given; the run with --frames
    // 12 further down shows the two apart.
    EXPECT_EQ(j["scriptFrames"], 8);
    EXPECT_EQ(j["scene"], nlohmann::json({{"index", 1}, {"name", "second"}}));
    // The start, then the load the first scene asked for at the end of its third frame.
    EXPECT_EQ(j["sceneLoads"], nlohmann::json::parse(R"([
        {"frame": 0, "index": 0, "name": "first"}, {"frame": 3, "index": 1, "name": "second"}])"));
    EXPECT_EQ(j["clicks"], nlohmann::json({{"made", 0}, {"errors", nlohmann::json::array()}}));
    // The fire character died once (no heart: it stays dead); there is no ice character.
    EXPECT_EQ(j["characters"]["fire"]["deaths"], 1);
    EXPECT_EQ(j["characters"]["fire"]["position"], nlohmann::json({2.0, 1.0}));
    // The whole object is compared, so an absent character must still be listed, with zero deaths
    // and a null position.
    EXPECT_EQ(j["characters"]["ice"], nlohmann::json({{"deaths", 0}, {"position", nullptr}}));
    EXPECT_EQ(j["coins"], 7.0);
    EXPECT_EQ(j["hearts"], 0.0);
    // The default of 0 turns a missing event into an ordinary failed comparison.
    EXPECT_EQ(j["busEvents"].value("PlayerDead", 0), 1);
    // Counted on the way to the sink that was bound, which still gets every record.
    ASSERT_GE(analytics.records().size(), 2u);
    // This equality holds only for the first run of a test: the sink keeps the records of earlier
    // runs, while the summary counts its own run.
    EXPECT_EQ(j["analytics"]["records"], analytics.records().size());
    EXPECT_EQ(j["analytics"]["events"]["SecondSceneStarted"], 1);
    EXPECT_EQ(analytics.records()[0].event, "SecondSceneStarted");
    const auto& profile = j["profile"];
    ASSERT_TRUE(profile.is_array());
    // The search is for a whole entry, so key, type and value must all match, wherever the entry
    // stands in the array.
    EXPECT_NE(std::find(profile.begin(), profile.end(),
                        nlohmann::json({{"key", "Gold"}, {"type", "float"}, {"value", 7.0}})),
              profile.end())
        << profile;

    // --frames runs past the script's end (nothing held) or stops before it; text summary.
    ASSERT_EQ(Run({"--scene", "0", "--input", script, "--frames", "12"}), 0) << err.str();
    EXPECT_NE(out.str().find(": 12 frames (the script has 8)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("final scene: 1 (second)"), std::string::npos) << out.str();
    // The line break after the 0 is part of the check: the text form prints whole numbers without
    // decimals, and "0.0" would not match.
    EXPECT_NE(out.str().find("coins: 7, hearts: 0\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("profile:\n\"Gold\" "), std::string::npos) << out.str();
    // Two frames end the run before the loader's third Update, so the first scene is still the
    // current one.
    ASSERT_EQ(Run({"--scene", "0", "--input", script, "--frames", "2", "--json"}), 0);
    EXPECT_EQ(nlohmann::json::parse(out.str())["scene"]["name"], "first");
}

TEST_F(ReplayCommandTest, AClickThatCannotBeMadeFailsTheRunAfterTheSummary) {
    // The scene "first" holds nothing but the loader, so the click on frame 2 finds no PlayButton.
    const std::string script =
        Script("click.json", R"({"clicks": [{"frame": 2, "object": "PlayButton"}]})");
    EXPECT_EQ(Run({"--scene", "first", "--input", script, "--json"}), 1);
    // The run returned 1, yet out still holds a complete JSON summary; the error is reported both
    // there and on err.
    const auto j = nlohmann::json::parse(out.str());
    ASSERT_EQ(j["clicks"]["errors"].size(), 1u);
    EXPECT_NE(err.str().find("PlayButton"), std::string::npos) << err.str();
}

TEST_F(ReplayCommandTest, BadCommandLinesAndScriptsAreRefusedWithTheReason) {
    // A valid script, so that in the cases using it the refusal can only come from the other
    // arguments.
    const std::string good = Script("good.json", R"({"frames": 2})");
    // Two mistakes in one script, a range that ends before it starts and the unknown key "form".
    // Its case expects both messages, so loading must not stop at the first problem.
    const std::string broken = Script("broken.json", R"({"axes": [
        {"name": "Horizontal", "from": 9, "to": 5, "value": 1}], "form": 1})");
    const std::string missing = (dir / "missing.json").string();
    const std::string missingMap = (dir / "nolevel.tmj").string();
    // The number is beyond the largest double, about 1.8e308. Column 12 in the expected message is
    // where it begins: the brace, the quoted key, the colon and the space take up columns 1 to 11.
    const std::string huge = Script("huge.json", R"({"frames": 1e400})");
    // The directory's name ends like a script's, so it has to be refused for being a folder and
    // not for its name.
    std::filesystem::create_directory(dir / "folder.json");
    const std::string folder = (dir / "folder.json").string();
    struct Case {
        std::vector<std::string> args;
        // In this table 2 marks a wrong command line and 1 a file that cannot be read or used. A
        // level number without a scene is therefore 2, but a missing map file is 1.
        int code;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{"--scene", "first", "--input", missing},
         1,
         {missing + ": cannot be read (No such file or directory)"}},
        {{"--scene", "first", "--input", folder},
         1,
         {folder + ": is a folder, not an input script"}},
        {{"--level", folder, "--input", good}, 1, {folder + ": is a folder, not a level map"}},
        {{"--scene", "first", "--input", huge},
         1,
         {"huge.json: not valid JSON (line 1, column 12: the number 1e400 is out of range)"}},
        {{"--scene", "first", "--input", broken},
         1,
         {"broken.json: axes[0].to: 5 is before from (9)", "form"}},
        {{"--scene", "nowhere", "--input", good}, 2, {"no scene named or numbered 'nowhere'"}},
        {{"--scene", "7", "--input", good}, 2, {"no scene named or numbered '7'"}},
        {{"--scene", "first", "--level", "1", "--input", good}, 2, {"not both"}},
        {{"--input", good}, 2, {"--level or --scene is required"}},
        {{"--scene", "first"}, 2, {"--input is required"}},
        {{"--level", "4", "--input", good}, 2, {"--level 4: there is no such level"}},
        {{"--level", missingMap, "--input", good}, 1, {"nolevel.tmj"}},
        {{"--scene", "first", "--input", good, "--frames", "-1"}, 2, {"--frames '-1'"}},
        {{"--scene", "first", "--input", good, "--speed", "2"}, 2, {"unknown argument '--speed'"}},
    };
    for (const Case& c : cases) {
        // EXPECT lets the remaining cases run after a failure, and the printed arguments tell
        // which case it was.
        EXPECT_EQ(Run(c.args), c.code) << testing::PrintToString(c.args) << "\n" << err.str();
        for (const std::string& m : c.messages)
            EXPECT_NE(err.str().find(m), std::string::npos)
                << testing::PrintToString(c.args) << "\n"
                << err.str();
        // A refused run prints no part of a summary, so a reader of standard output never gets
        // half a document.
        EXPECT_EQ(out.str(), "") << testing::PrintToString(c.args);
    }
    // Level N is the scene of that level.
    EXPECT_EQ(Run({"--level", "1", "--input", good, "--json"}), 0) << err.str();
    // The scene with index 1 is "second", so this also shows that --level 1 is not taken as a
    // scene number.
    EXPECT_EQ(nlohmann::json::parse(out.str())["scene"]["name"], "Level1");
}

// --level N plays as the player who has just reached level N, unless the profile is the
// player's own already.
TEST_F(ReplayCommandTest, ALevelIsPlayedAsReachedOnAFreshProfileAndAnOwnProfileIsKept) {
    using game::GameConfig;
    const std::string script = Script("idle.json", R"({"frames": 3})");
    ASSERT_EQ(Run({"--level", "2", "--input", script, "--json"}), 0) << err.str();
    auto j = nlohmann::json::parse(out.str());
    // Comparing the whole object rules out further events as well as a second Lv_Start2.
    EXPECT_EQ(j["analytics"]["events"], nlohmann::json({{"Lv_Start2", 1}})) << j["analytics"];
    EXPECT_EQ(GameConfig::CurrentLevel(), 2);
    // Having just reached level 2 means that level 1 is the last one unlocked.
    EXPECT_EQ(GameConfig::LevelUnlocked(), 1);
    EXPECT_EQ(GameConfig::LastestLevel(), 2);  // the level start counted it

    // A profile that holds anything is played unchanged: level 7 is current, 9 started before.
    store = engine::PrefStore::InMemory();
    // The assignment above destroyed the store that was bound, so the new one must be bound before
    // GameConfig is used again.
    engine::Prefs::Use(store.get());
    GameConfig::SetCurrentLevel(7);
    GameConfig::SetLastestLevel(9);
    ASSERT_EQ(Run({"--level", "2", "--input", script, "--json"}), 0) << err.str();
    j = nlohmann::json::parse(out.str());
    // The same scene reported Lv_Start2 on the fresh profile; with this profile it reports
    // nothing.
    EXPECT_EQ(j["analytics"]["events"], nlohmann::json::object()) << j["analytics"];
    EXPECT_EQ(GameConfig::CurrentLevel(), 7);
    EXPECT_EQ(GameConfig::LastestLevel(), 9);
    // The store is asked directly, because the getter returns a number whether or not the key was
    // ever written.
    EXPECT_FALSE(store->HasKey(GameConfig::Key::LevelUnlocked));
}

TEST_F(ReplayCommandTest, ALevelMapFileIsPlayedWithBothCharacters) {
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    // The fixture maps lie in the tests folder beside the content directory, hence the step up to
    // its parent.
    const std::string map = (std::filesystem::path(FROSTFIRE_SOURCE_CONTENT_DIR).parent_path() /
                             "tests" / "fixtures" / "levels" / "pools_and_platforms.tmj")
                                .string();
    // The script names no frame count, so its length comes from the last frame of the axis: 30, as
    // checked below.
    const std::string script = Script("right.json", R"({"axes": [
        {"name": "Horizontal", "from": 1, "to": 30, "value": 1}]})");
    ASSERT_EQ(Run({"--level", map, "--input", script, "--json"}), 0) << err.str();
    const auto j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["map"], map);
    EXPECT_EQ(j["frames"], 30);
    EXPECT_EQ(j["won"], false);
    for (const char* c : {"fire", "ice"}) {
        EXPECT_EQ(j["characters"][c]["deaths"], 0) << c;
        // A null position has size 0 in nlohmann::json, so a size of 2 proves that the character
        // exists in the scene.
        EXPECT_EQ(j["characters"][c]["position"].size(), 2u) << c << " " << j["characters"];
    }
}

TEST(ReplayCommandProgramTest, TheProgramReplaysOnTheGameScenesInItsDataDirectory) {
    engine::LogCapture quiet;
    testing_support::TempDir dir;
    std::ofstream(dir / "s.json") << R"({"frames": 5})";
    // app::Main takes no output streams, so the summary has to be caught from the process's
    // standard output. The capture is ended before any assertion can leave the test.
    testing::internal::CaptureStdout();
    const int code =
        app::Main({"replay", "--scene", "ui-gallery", "--input", (dir / "s.json").string(),
                   "--json", "--data-dir", dir.path().string()});
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0) << printed;
    const auto j = nlohmann::json::parse(printed);
    EXPECT_EQ(j["frames"], 5);
    EXPECT_EQ(j["scene"]["name"], "ui-gallery");
    EXPECT_TRUE(std::filesystem::exists(dir / "profile.db"));
    // The content root is shared by the whole process, so it is set back to the source tree for
    // the tests that follow.
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
}

// The data directory's own profile is the player's: --level N plays it as it is.
TEST(ReplayCommandProgramTest, TheDataDirectorysProfileIsKeptForALevel) {
    engine::LogCapture quiet;
    testing_support::TempDir dir;
    std::ofstream(dir / "s.json") << R"({"frames": 3})";
    {
        // The inner block destroys this store, and so lets go of the file, before app::Main opens
        // the same profile.
        auto profile = engine::PrefStore::Open(dir / "profile.db");
        profile->SetInt(game::GameConfig::Key::CurrentLevel, 7);
        profile->SetInt(game::GameConfig::Key::LastestLevel, 9);
    }
    testing::internal::CaptureStdout();
    const int code = app::Main({"replay", "--level", "2", "--input", (dir / "s.json").string(),
                                "--json", "--data-dir", dir.path().string()});
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0) << printed;
    const auto j = nlohmann::json::parse(printed);
    // The level asked for is the one played, although the profile's current level is 7.
    EXPECT_EQ(j["sceneLoads"][0]["name"], "Level2");
    EXPECT_FALSE(j["analytics"]["events"].contains("Lv_Start2")) << j["analytics"];
    for (const auto& [key, value] : {std::pair{"CurrentLevel", 7}, std::pair{"LastestLevel", 9}}) {
        auto it = std::find_if(j["profile"].begin(), j["profile"].end(),
                               [&](const nlohmann::json& e) { return e["key"] == key; });
        // The iterator is read on the next line, so a missing key has to end the test here.
        ASSERT_NE(it, j["profile"].end()) << key;
        EXPECT_EQ((*it)["value"], value) << key;
    }
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
}

}  // namespace

namespace {

// F9 in the window: the input is recorded from the frame the press arrives before, saved into
// recordings/ of the data directory when the window closes.
TEST(WindowRecordingTest, F9RecordsTheInputAndClosingTheWindowSavesIt) {
    // SDL reads these variables when it starts its subsystems and creates the renderer, so they
    // must be set before the first SDL call.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // No GL driver in tests: a plain window framebuffer under the software renderer.
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::LogCapture log;
    testing_support::TempDir dir;
    // The loop's options carry no directory; the profile's place in dir is what ties the
    // recordings to it.
    auto store = engine::PrefStore::Open(dir / "profile.db");
    engine::Prefs::Use(store.get());
    // Video is started ahead of RunWindowed so that the key press can already be waiting in the
    // queue when the first frame polls for events.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F9;
    // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
    // number on an error.
    ASSERT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
    {
        engine::World world;
        app::WindowLoopOptions options;
        // The loop ends by itself after four frames. The press is there from the first one, so the
        // recording must be four frames long.
        options.maxFrames = 4;
        options.vsync = false;
        ASSERT_EQ(app::RunWindowed(world, options, std::cerr), 0);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Unbound before the local store goes out of scope.
    engine::Prefs::Use(nullptr);

    std::vector<std::filesystem::path> saved;
    for (const auto& e : std::filesystem::directory_iterator(dir / "recordings"))
        saved.push_back(e.path());
    // Exactly one file, and the check must stop the test because saved[0] is read next.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".json");
    std::vector<std::string> errors;
    auto script = engine::InputScript::Load(saved[0], errors);
    ASSERT_TRUE(script) << testing::PrintToString(errors);
    EXPECT_EQ(script->length(), 4);
    EXPECT_TRUE(log.AnyContaining(saved[0].string())) << "the log names the file";
}

}  // namespace
