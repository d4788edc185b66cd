// The arena's waiting screen: it says what it is in the player's language, and its home button
// and the back key both lead home.
#include "game/arena/ArenaScene.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/home/MainMenuManager.h"
#include "game/localisation/CustomLocalization.h"
#include "game/localisation/Languagemanager.h"
#include "support/SavedProfile.h"

namespace {

using game::MainMenuManager;

// Loads the real arena scene into a world beside an empty home scene, then leaves it by button or
// key, or reads its texts in another language. The loading flags, the event listeners, the
// language and the translator outlive a world, so they are put back around each test. Leaving
// takes many frames, so the tests step the world until the home scene is active.
class ArenaSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        world.scenes().Add(game::kHomeScene, "Home", [](engine::World&) {});
        world.scenes().Add(game::kArenaScene, game::kArenaSceneName, game::BuildArenaScene);
        world.CreateObject("TransitionFX").AddComponent<game::TransitionFX>();
        world.input().AddSource(&keys);
    }
    void TearDown() override {
        // The key source is declared after the world and so destroyed before it; removing it here
        // keeps the world from holding a dead pointer.
        world.input().RemoveSource(&keys);
        engine::Translator::Use({});
        game::CustomLocalization::ResetForTests();
        Reset();
    }
    static void Reset() {
        MainMenuManager::isHome = false;
        game::SceneMgr::isLoading = false;
        game::EventDispatcher::ClearAllListener();
    }
    void EnterArena() {
        world.LoadSceneNow(game::kArenaScene);
        run.Step(2);
    }
    std::string TextOf(const char* name) const {
        engine::GameObject* o = world.Find(name);
        // A missing object or one without a text gives "", so the comparison fails instead of
        // crashing.
        return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->text : "";
    }
    bool ReachesHome() {
        // The limit of 240 steps turns a change of scene that never finishes into a failure, not
        // an endless loop.
        return run.StepUntil([&] { return world.activeSceneIndex() == game::kHomeScene; }, 240);
    }

    engine::LogCapture log;
    testing_support::SavedProfile profile;
    engine::World world;
    engine::HeadlessRunner run{world};
    engine::ScriptedInput keys;
};

TEST_F(ArenaSceneTest, TheHomeButtonAndTheBackKeyLeaveForHome) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "home button");
        // The first pass ends with isHome true; without this reset the second pass would meet its
        // last check before doing anything.
        Reset();
        EnterArena();
        ASSERT_EQ(world.activeSceneIndex(), game::kArenaScene);
        EXPECT_EQ(TextOf("ArenaTitle"), "Stick Clash");
        if (byKey) {
            // The press is set for the coming frame, as the current one has already run.
            keys.Press("Back", world.time().frameCount + 1);
        } else {
            engine::GameObject* home = world.Find("ArenaHomeButton");
            ASSERT_TRUE(home);
            ASSERT_TRUE(home->GetComponent<engine::Button>()->Press());
        }
        EXPECT_TRUE(ReachesHome());
        EXPECT_TRUE(MainMenuManager::isHome) << "home is reached without a level ending";
    }
}

TEST_F(ArenaSceneTest, TheWaitingScreenSpeaksThePlayersLanguage) {
    game::CustomLocalization::ResetForTests();
    game::CustomLocalization::SetLanguage("VietNamese");
    // Language and translator are set before the arena is loaded, so its texts can be looked up as
    // the scene comes up.
    engine::Translator::Use([](std::string_view text) { return game::Languagemanager::Get(text); });
    EnterArena();
    EXPECT_EQ(TextOf("ArenaTitle"), "Đại Chiến Người Que");
    EXPECT_EQ(TextOf("ArenaText"), "Đấu trường sắp ra mắt. Hãy quay lại sau nhé!");
    EXPECT_EQ(TextOf("ArenaHomeButtonText"), "Trang chủ");
}

}  // namespace
