// The game's scene table routed through SceneMgr: indices, names and what survives a load.
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/time/HeadlessRunner.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"

namespace {

TEST(GameScenesTest, ScenesLoadByIndexAndNameAndTheTransitionSurvives) {
    engine::LogCapture logs;
    engine::World world;
    engine::HeadlessRunner run(world);
    app::RegisterGameScenes(world.scenes());
    ASSERT_TRUE(world.LoadSceneNow(app::kStartUpScene));
    engine::Ref<game::TransitionFX> fx(world.FindObjectOfType<game::TransitionFX>());
    ASSERT_TRUE(fx);

    struct Case {
        int index;
        const char* name;
    };
    for (Case c :
         {Case{app::kHomeScene, "Home"}, Case{app::LevelBuildIndex(1), "Level1"},
          Case{app::LevelBuildIndex(3), "Level3"}, Case{app::kArenaScene, "StickClashModeScene"}}) {
        if (c.index == app::kArenaScene)
            game::SceneMgr::LoadSceneWithName(c.name);
        else
            game::SceneMgr::LoadScene(c.index, "");
        EXPECT_TRUE(game::SceneMgr::isLoading);
        ASSERT_TRUE(run.StepUntil([&] { return world.activeSceneIndex() == c.index; }, 120))
            << c.name;
        EXPECT_EQ(world.activeSceneName(), c.name);
        EXPECT_FALSE(game::SceneMgr::isLoading);
        run.Step(60);  // the mask lifts again
        EXPECT_EQ(fx->state(), game::TransitionFX::kIdle);
    }
    EXPECT_TRUE(fx) << "the transition lives across every load";
    EXPECT_FALSE(logs.AnyContaining("is nothing"));
    EXPECT_EQ(app::LevelBuildIndex(1), 2);
}

}  // namespace
