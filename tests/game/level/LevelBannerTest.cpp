// The level's banner ("Level 1") slides away at the start of a level: it has faded out by the
// time it reaches the letter bar at the top, so the two are never seen over each other.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/SceneRun.h"

namespace {

TEST(LevelBanner, FadesOutBeforeItReachesTheLetterBar) {
    engine::LogCapture quiet;
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    engine::SceneInfo level;
    level.buildIndex = 2;  // level 1
    testing_support::SceneRun run(level);
    engine::GameObject* banner = run.world.Find("LevelText");
    engine::GameObject* bar = run.world.Find("WordBar");
    ASSERT_TRUE(banner && bar);
    const engine::UiRect barRect = bar->GetComponent<engine::RectTransform>()->canvasRect();
    int overlapping = 0;
    bool moved = false;
    const float startY = banner->GetComponent<engine::RectTransform>()->canvasRect().y;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        run.Frames(1);
        const engine::UiRect r = banner->GetComponent<engine::RectTransform>()->canvasRect();
        moved = moved || r.y > startY + 1.0f;
        if (r.Intersect(barRect).w > 0.0f) {
            overlapping++;
            EXPECT_LT(engine::CanvasGroup::EffectiveAlpha(*banner), 0.02f) << "frame " << frame;
        }
    }
    EXPECT_TRUE(moved) << "the banner slid away";
    EXPECT_GT(overlapping, 0) << "the slide passes the bar (else the test shows nothing)";
}

}  // namespace
