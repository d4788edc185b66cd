// The heroes drawn in the UI: a preview wears its skin, idles on unscaled time and stays out of
// the world pass; the pair stands inside its rect, feet on the bottom edge, nothing cut off
// (drawn offscreen, saved to FROSTFIRE_UI_SHOTS when set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/Content.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSkeleton.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/Widgets.h"
#include "support/SavedProfile.h"

namespace {

namespace ui = game::ui;

// 960 x 540 pixels: the canvas scales by 1/2.
class HeroPreviewTest : public ::testing::Test {
protected:
    static constexpr int kW = 960, kH = 540;

    void SetUp() override {
        // A failed ASSERT in SetUp skips the test body, while TearDown still runs; resetting the
        // empty pointers there does nothing.
        ASSERT_TRUE(engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR));
        std::string error;
        backend = engine::SdlBackend::CreateOffscreen(kW, kH, &error);
        ASSERT_TRUE(backend) << error;
        render = std::make_unique<engine::RenderSystem>(world, *backend);
        system = std::make_unique<engine::UiSystem>(world);
    }
    // The UI system and the render system refer to the world, and the render system to the backend
    // too, so they go first. The content root is cleared last.
    void TearDown() override {
        system.reset();
        render.reset();
        engine::Content::ClearRoot();
    }

    testing_support::SavedProfile profile;
    engine::World world;
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::UiSystem> system;
    // Created by the member initialiser, hence before SetUp runs; it needs the world declared
    // above it.
    engine::Canvas& canvas = engine::UiFactory::CreateCanvas(world, "Canvas");
};

TEST_F(HeroPreviewTest, APreviewWearsItsSkinAndIdlesWhileTimeIsPaused) {
    struct Case {
        bool boy;
        int skin;
        const char* skinName;
        const char* idle;
    };
    // One boy and one girl, because the skin name takes its letter from the sex and its number
    // from the skin: boy and 5 give Char/B5.
    for (const Case& c :
         {Case{true, 5, "Char/B5", "boy_idle"}, Case{false, 12, "Char/G12", "girl_idle"}}) {
        SCOPED_TRACE(c.skinName);
        engine::SkeletonAnimation& hero =
            ui::HeroPreview(canvas.transform(), "Hero", ui::kCentre, {}, {300, 400}, c.boy, c.skin);
        ASSERT_TRUE(hero.valid());
        ASSERT_NE(hero.skeleton()->skin(), nullptr);
        EXPECT_EQ(hero.skeleton()->skin()->name(), c.skinName);
        // The UI component draws the hero, so the skeleton must be kept out of the world pass or
        // it would appear twice.
        EXPECT_NE(hero.gameObject().GetComponent<engine::UiSkeleton>(), nullptr);
        EXPECT_FALSE(hero.drawnInWorld());
        auto idle = hero.state()->GetCurrent(0);
        ASSERT_NE(idle, nullptr);
        EXPECT_EQ(idle->name(), c.idle);
        EXPECT_TRUE(idle->loop);
        // 30 frames of 1/60 s make 0.5 s of real time. With a scale of 0, an idle on scaled time
        // would still stand at 0.
        engine::Time::SetTimeScale(0.0f);
        for (int i = 0; i < 30; i++)
            world.Frame(1.0 / 60.0);
        // The scale is global, so it is put back before the check and before the next case.
        engine::Time::SetTimeScale(1.0f);
        EXPECT_NEAR(idle->trackTime, 0.5f, 1e-3f) << "menus run while the game is paused";
        // The frame after Destroy lets the removal take effect before the next case builds another
        // object named Hero.
        world.Destroy(hero.gameObject());
        world.Frame(1.0 / 60.0);
    }
}

TEST_F(HeroPreviewTest, APairStandsInsideItsRectFeetOnTheBottom) {
    ui::Heroes heroes = ui::HeroPair(canvas.transform(), "Heroes", ui::kCentre, {}, {480, 500});
    EXPECT_EQ(heroes.boy.gameObject().name(), "HeroesBoy");
    EXPECT_EQ(heroes.girl.gameObject().name(), "HeroesGirl");
    world.Frame(1.0 / 60.0);
    const auto pixels = backend->ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kW * kH * 4));
    // Window pixels of the pair's rect (240 x 250 at the centre).
    const engine::UiRect r = heroes.rect.screenRect();
    EXPECT_FLOAT_EQ(r.w, 240.0f);
    // Pixels are stored row by row from the top with four bytes each; the fourth is ignored.
    auto ink = [&](int x, int y) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kW + x) * 4];
        return p[0] + p[1] + p[2] > 0;  // the clear colour is black
    };
    // The box of everything drawn, and the ink of each half.
    int left = kW, right = -1, top = kH, bottom = -1, inkLeft = 0, inkRight = 0;
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) {
            if (!ink(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            (x < r.center().x ? inkLeft : inkRight)++;
        }
    ASSERT_GE(right, 0) << "nothing drawn";
    // The rect covers x from 360 to 600 and y from 145 to 395. Ink has to stay clear of its
    // outermost columns, since touching one could mean that the drawing was clipped there. The top
    // must lie below 157.5, and the bottom within 4 pixels of 394.
    EXPECT_GT(left, r.x) << "cut at the left";
    EXPECT_LT(right, r.x + r.w - 1) << "cut at the right";
    EXPECT_GT(top, r.y + r.h * 0.05f) << "no room above the heads";
    EXPECT_NEAR(bottom, r.y + r.h - 1, 4) << "feet on the bottom edge";
    // Each half has 120 x 250 = 30000 pixels, so a tenth of it must be drawn; one hero alone in
    // its own half fails this.
    EXPECT_GT(inkLeft, 3000);
    EXPECT_GT(inkRight, 3000);
    // The checks above mostly don't end the test, so a picture is saved even when a hero is cut
    // off.
    if (const char* shots = std::getenv("FROSTFIRE_UI_SHOTS")) {
        std::string error;
        EXPECT_TRUE(backend->SavePng(std::string(shots) + "/hero_pair.png", &error)) << error;
    }
}

}  // namespace
