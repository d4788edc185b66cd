// The levels from 11 on are puzzles: the lazy player (tests/support/PuzzleChecks.h), walking,
// hopping or pushing on towards the doors, wins none of them, and each one's recorded solution
// uses one of its elements (checked with the solutions' replays in ShippedLevelsTest). Both
// checks are shown on two small maps first: one won by walking to the doors is caught by both,
// one whose way is shut by a gate until a button behind the start is pressed passes both.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "app/ReplayCommand.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "game/core/SceneIndex.h"
#include "game/core/TransitionFX.h"
#include "game/elements/ElementUse.h"
#include "game/level/LevelScene.h"
#include "game/rewards/PickupRewards.h"
#include "support/GameRunBindings.h"
#include "support/PuzzleChecks.h"
#include "support/ShippedLevels.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::LazyWay;

fs::path LevelFixture(const std::string& name) {
    return fs::path(FROSTFIRE_SOURCE_CONTENT_DIR).parent_path() / "tests" / "fixtures" / "levels" /
           name;
}

// A button made for the fixture (the map's "gate button" marker): the first character to walk onto
// it notes the press and opens the "gate" (switches it off) for good.
class GateButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> gate;

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        if (!gate || !game::PickupRewards::IsCharacter(other.gameObject())) return;
        game::ElementUse::Note(game::ElementUse::Kind::Pressed, gameObject().name());
        gate->SetActive(false);
        gate = nullptr;
    }
};

// The level `level` played by `script` as `frostfire replay --level N --json` plays it, on a
// fresh profile: the shipped level, or `map` built as that level's scene (with its button made,
// when it has one). The summary, or null when the replay printed none.
nlohmann::json Replay(int level, const fs::path& script, const std::optional<fs::path>& map = {}) {
    testing_support::TempDir data;
    auto profile = engine::PrefStore::InMemory();
    testing_support::GameRunBindings bindings(*profile);
    const app::Options options;
    app::ReplayCommand::Setup setup = app::ReplayCommand::GameSetup(options, data.path());
    if (map)
        setup.registerScenes = [level, map](engine::SceneTable& table) {
            app::RegisterGameScenes(table);
            table.Add(game::LevelBuildIndex(level), game::LevelSceneName(level),
                      [level, map](engine::World& w) {
                          w.CreateObject("Transition").AddComponent<game::TransitionFX>();
                          game::BuildLevelSceneFromFile(w, level, *map);
                          engine::GameObject* button = w.Find("gate button");
                          if (!button) return;
                          button->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 0.3f))
                              .SetTrigger(true);
                          button->AddComponent<GateButton>().gate = w.Find("gate");
                      });
        };
    std::ostringstream out, err;
    const int code = app::ReplayCommand::Run(
        {"--level", std::to_string(level), "--input", script.string(), "--json"}, out, err, setup);
    EXPECT_EQ(code, 0) << err.str();
    return nlohmann::json::parse(out.str(), nullptr, false);
}

// Check (b): the lazy ways that win the level (none for a level that passes).
std::vector<std::string> LazyWaysThatWin(int level, const fs::path& map, bool fixture) {
    const testing_support::LazyGoals goals = testing_support::ReadLazyGoals(map);
    EXPECT_TRUE(goals.fire && goals.ice && goals.fireDoor && goals.iceDoor)
        << map << ": both characters and a door or cage for each";
    std::vector<std::string> winners;
    testing_support::TempDir dir;
    for (LazyWay way : {LazyWay::Walk, LazyWay::Hop, LazyWay::PushOn}) {
        const fs::path script = dir / "lazy.json";
        std::ofstream(script) << testing_support::LazyWalkerScript(goals, way).dump(1);
        const nlohmann::json summary =
            Replay(level, script, fixture ? std::optional<fs::path>(map) : std::nullopt);
        EXPECT_FALSE(summary.is_discarded()) << "the replay printed no summary";
        if (!summary.is_discarded() && summary["won"] == true)
            winners.push_back(testing_support::LazyWayName(way));
    }
    return winners;
}

TEST(LevelPuzzleTest, TheChecksCatchALevelWonByWalkingAndPassOneShutByAGate) {
    engine::LogCapture quiet;
    {
        SCOPED_TRACE("doors straight ahead");
        const fs::path map = LevelFixture("lazy_walk_wins.tmj");
        const std::vector<std::string> winners = LazyWaysThatWin(1, map, true);
        EXPECT_NE(std::find(winners.begin(), winners.end(), "walk"), winners.end())
            << "walking plainly to the doors wins it";
        // Its solution is the walk itself: it wins, using no element.
        testing_support::TempDir dir;
        std::ofstream(dir / "walk.json")
            << testing_support::LazyWalkerScript(testing_support::ReadLazyGoals(map), LazyWay::Walk)
                   .dump(1);
        const nlohmann::json summary = Replay(1, dir / "walk.json", map);
        ASSERT_FALSE(summary.is_discarded());
        EXPECT_EQ(summary["won"], true);
        EXPECT_NE(testing_support::ElementUseProblem(summary), "");
    }
    {
        SCOPED_TRACE("a gate shut until the button behind the start is pressed");
        const fs::path map = LevelFixture("gate_and_button.tmj");
        EXPECT_EQ(LazyWaysThatWin(1, map, true), std::vector<std::string>{});
        const nlohmann::json summary =
            Replay(1, LevelFixture("gate_and_button_solution.json"), map);
        ASSERT_FALSE(summary.is_discarded());
        EXPECT_EQ(summary["won"], true) << summary["characters"].dump();
        EXPECT_EQ(summary["elementsUsed"]["byKind"], (nlohmann::json{{"pressed", 1}}));
        EXPECT_EQ(testing_support::ElementUseProblem(summary), "");
    }
}

TEST(LevelPuzzleTest, TheLazyPlayerWinsNoShippedLevelFrom11) {
    engine::LogCapture quiet;
    int checked = 0;
    for (const auto& [level, map] : testing_support::ShippedMaps()) {
        if (level < testing_support::kFirstPuzzleLevel) continue;
        SCOPED_TRACE(map.filename().string());
        EXPECT_EQ(LazyWaysThatWin(level, map, false), std::vector<std::string>{})
            << "level " << level << " is won without its puzzle by the lazy player's ways above";
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "no shipped level from " << testing_support::kFirstPuzzleLevel;
}

}  // namespace
