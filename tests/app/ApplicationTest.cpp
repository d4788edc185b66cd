// The game run as a program: the remote configuration is fetched and applied in a headless run,
// from the bundled file by default, and a broken address leaves the game running.
#include "app/Application.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/audio/AudioSynth.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/services/Reachability.h"
#include "game/core/API.h"
#include "game/core/SceneIndex.h"
#include "support/TempDir.h"

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ApplicationTest, AHeadlessRunFetchesAndAppliesTheRemoteConfigurationOnItsSecondFrame) {
    struct Case {
        const char* name;
        std::vector<std::string> extra;
        const char* expected;
    };
    const Case cases[] = {
        {"bundled file", {}, "Tag Zantik log Fetch completed successfully!"},
        {"bundled file, offline", {"--offline"}, "Tag Zantik log Fetch completed successfully!"},
        {"missing file",
         {"--remote-config", "file:///nonexistent/frostfire/remote.json"},
         "Tag Zantik log Fetch encountered an error."},
    };
    for (const Case& c : cases) {
        engine::LogCapture quiet;
        testing_support::TempDir dir;
        std::vector<std::string> argv{"--headless", "--frames", "3", "--data-dir",
                                      dir.path().string()};
        argv.insert(argv.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(app::Main(argv), 0) << c.name;
        const std::string log = ReadFile(dir / "frostfire.log");
        EXPECT_NE(log.find(c.expected), std::string::npos) << c.name << "\n" << log;
        EXPECT_NE(log.find("Tag Zantik log Get data..."), std::string::npos) << c.name;
        // As at the next start of the program.
        engine::Reachability::SetReachable(true);
        game::API::SetDebugLines(true);
    }
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
}

// Without a sound device nothing needs samples: a headless run through the start-up and home
// scenes, and one in a level with music and effects, synthesise no sound at all.
TEST(ApplicationTest, AHeadlessRunSynthesisesNoSound) {
    const std::vector<std::string> scenes{"", game::LevelSceneName(1)};  // "": the start-up
    for (const std::string& scene : scenes) {
        engine::LogCapture quiet;
        testing_support::TempDir dir;
        const auto before = engine::AudioSynth::synthesisCount();
        std::vector<std::string> argv{"--headless", "--frames", "240", "--data-dir",
                                      dir.path().string()};
        if (!scene.empty()) argv.insert(argv.end(), {"--scene", scene});
        EXPECT_EQ(app::Main(argv), 0) << scene;
        EXPECT_EQ(engine::AudioSynth::synthesisCount(), before) << scene;
        game::API::SetDebugLines(true);
    }
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
}

}  // namespace
