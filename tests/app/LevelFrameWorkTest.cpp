// Level 1 played from its recorded solution, as `frostfire replay --level 1` plays it: the
// finds its frames make (the game's managers, the characters, the HUD, the replay's watchers)
// do the same work frame by frame however many other objects the world holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/Options.h"
#include "app/ReplayCommand.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "support/TempDir.h"

namespace {

// The find work of each frame of level 1, from one LateUpdate to the next.
class FindWork : public engine::Component {
public:
    std::vector<std::uint64_t>* perFrame = nullptr;

protected:
    void LateUpdate() override {
        const std::uint64_t now = world().findSteps();
        const bool inLevel = world().activeSceneName() == "Level1" && !world().sceneLoadPending();
        if (seen_ && inLevel) perFrame->push_back(now - last_);
        seen_ = inLevel;
        last_ = now;
    }

private:
    std::uint64_t last_ = 0;
    bool seen_ = false;
};

std::vector<std::uint64_t> PlayLevel1(int fillers) {
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    testing_support::TempDir data;
    engine::LogCapture quiet;
    auto store = engine::PrefStore::InMemory();
    engine::Prefs::Use(store.get());
    engine::RecordingAnalytics analytics;
    engine::AnalyticsSink* previous = engine::Analytics::Use(&analytics);

    app::Options options;
    options.seed = 1;
    app::ReplayCommand::Setup setup = app::ReplayCommand::GameSetup(options, data.path());
    std::vector<std::uint64_t> perFrame;
    setup.prepare = [&, prepare = setup.prepare](engine::World& world) {
        if (prepare) prepare(world);
        auto& work = world.CreateObject("find work").AddComponent<FindWork>();
        work.perFrame = &perFrame;
        world.DontDestroyOnLoad(work.gameObject());
        for (int i = 0; i < fillers; i++) {
            world.DontDestroyOnLoad(world.CreateObject("filler"));
        }
    };
    const std::filesystem::path solution =
        std::filesystem::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "levels/solutions/level_001.json";
    std::ostringstream out, err;
    EXPECT_EQ(app::ReplayCommand::Run({"--level", "1", "--input", solution.string(), "--json"}, out,
                                      err, setup),
              0)
        << err.str();
    engine::Analytics::Use(previous);
    engine::Prefs::Use(nullptr);
    return perFrame;
}

TEST(LevelFrameWorkTest, FramesOfLevelOneFindAsMuchInABigWorldAsInASmallOne) {
    const std::vector<std::uint64_t> small = PlayLevel1(0);
    const std::vector<std::uint64_t> big = PlayLevel1(3000);
    ASSERT_GT(small.size(), 100u);
    for (std::size_t i = 0; i < small.size() && i < big.size(); i++)
        EXPECT_EQ(small[i], big[i]) << "frame " << i;
    EXPECT_EQ(small.size(), big.size());
}

}  // namespace
