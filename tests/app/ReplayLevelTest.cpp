// The replay command on a level scene: the summary says "won" once the level run declared its
// win, and not before.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ReplayCommand.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterController.h"
#include "game/core/TransitionFX.h"
#include "game/elements/OpenDoor.h"
#include "game/elements/openDoorIce.h"
#include "game/home/ToastMgr.h"
#include "game/level/GameManager.h"
#include "game/level/LevelScenarioTestScene.h"
#include "game/level/LevelScene.h"
#include "game/level/LevelState.h"
#include "support/TempDir.h"
#include "support/ToastHomeScene.h"

namespace {

using game::GameManager;

using testing_support::ToastHomeScene;

// --- the replay's summary ------------------------------------------------------------------

// Both doors report their character on the script's fifth frame.
class DoorsOpenOnFrame5 : public engine::Component {
public:
    void Update() override {
        // Every frame but the fifth is skipped, so the doors report once and the win check is made
        // once.
        if (++frames_ != 5) return;
        game::OpenDoor::openFire = true;
        game::openDoorIce::openIce = true;
        // Both flags are set before the check, so that it sees the two characters at their doors
        // together. Without a live GameManager the check is skipped.
        if (GameManager* gm = GameManager::LiveInstance()) gm->CheckWin(0);
    }

private:
    int frames_ = 0;
};

TEST(ReplayLevelTest, TheReplaySummarySaysWonOnceTheRunDeclaredItsWin) {
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    testing_support::TempDir dir;
    engine::LogCapture log;
    auto store = engine::PrefStore::InMemory();
    engine::Prefs::Use(store.get());
    engine::RecordingAnalytics analytics;
    engine::AnalyticsSink* previous = engine::Analytics::Use(&analytics);
    const std::string script = (dir / "idle.json").string();
    // Twenty frames leave fifteen after the doors open on the fifth, time for the run to declare
    // its win before the replay ends.
    std::ofstream(script) << R"({"frames": 20})";

    // The run without the doors goes first: the door flags are static, and the director that sets
    // them exists only in the second run.
    for (bool opens : {false, true}) {
        SCOPED_TRACE(opens ? "doors open" : "nobody at the doors");
        app::ReplayCommand::Setup setup;
        // The flag is captured by value here and in the scene builder, which runs later, inside
        // the replay.
        setup.registerScenes = [opens](engine::SceneTable& table) {
            table.Add(1, "Home", ToastHomeScene);
            table.Add(5, "Level4", [opens](engine::World& w) {
                w.CreateObject("Transition").AddComponent<game::TransitionFX>();
                game::BuildLevelSceneFromFile(w, 4, level_test::LevelFixture("plain_run.tmj"));
                // The director is the only difference between the two runs, so a change in "won"
                // can come from nothing else.
                if (opens) w.CreateObject("director").AddComponent<DoorsOpenOnFrame5>();
            });
        };
        std::ostringstream out, err;
        ASSERT_EQ(
            app::ReplayCommand::Run({"--scene", "5", "--input", script, "--json"}, out, err, setup),
            0)
            << err.str();
        const auto j = nlohmann::json::parse(out.str());
        EXPECT_EQ(j["won"], opens);
        // The level state outlives the world of a run, so it is cleared before the next pass and
        // before later tests.
        game::LevelState::Reset();
    }
    // The earlier sink is put back while the local one still exists, so the global does not point
    // at a destroyed object.
    engine::Analytics::Use(previous);
    engine::Prefs::Use(nullptr);
}

}  // namespace
