// The skeletal animation component in a world: it advances in the animation phase with the
// scaled frame time, draws through the software backend with its alpha, and the demo skeleton
// is saved as a picture mid-animation (to FROSTFIRE_ANIM_SHOTS when set, else a temporary
// folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/anim/AnimTestData.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/base/Log.h"
#include "engine/render/OffscreenScene.h"
#include "engine/time/Time.h"
#include "support/TempDir.h"

using render_test::OffscreenScene;
using render_test::Rgba;

namespace {

std::shared_ptr<const engine::SkeletonData> Demo() {
    static auto data = engine::SkeletonJson::LoadFile(anim_test::FixturePath("demo.json")).data;
    return data;
}

// Records, in Update and in LateUpdate, how far the skeleton's track has got.
class PhaseProbe : public engine::Component {
public:
    engine::SkeletonAnimation* anim = nullptr;
    std::vector<float> seenInLateUpdate;

protected:
    void LateUpdate() override {
        seenInLateUpdate.push_back(anim->state()->GetCurrent(0)->trackTime);
    }
};

TEST(SkeletonAnimation, AdvancesInTheAnimationPhaseWithScaledTime) {
    engine::World world;
    auto& go = world.CreateObject("boy");
    auto& probe = go.AddComponent<PhaseProbe>();
    auto& anim = go.AddComponent<engine::SkeletonAnimation>();
    probe.anim = &anim;
    anim.SetSkeletonData(Demo());
    ASSERT_TRUE(anim.valid());
    auto run = anim.SetAnimation(0, "run", true);
    int steps = 0;
    run->onEvent = [&](engine::TrackEntry&, const engine::AnimationEvent& e) {
        if (e.name == "step") ++steps;
    };
    world.Frame(0.25);
    world.Frame(0.25);
    // LateUpdate comes before the animation phase: it sees the previous frame's time.
    EXPECT_EQ(probe.seenInLateUpdate, (std::vector<float>{0.0f, 0.25f}));
    EXPECT_FLOAT_EQ(run->trackTime, 0.5f);
    EXPECT_EQ(steps, 2);  // at 0 and 0.4
    engine::Time::SetTimeScale(0.5f);
    world.Frame(0.25);
    EXPECT_FLOAT_EQ(run->trackTime, 0.625f);
    engine::Time::SetTimeScale(0.0f);
    world.Frame(0.25);
    EXPECT_FLOAT_EQ(run->trackTime, 0.625f);
    anim.unscaledTime = true;  // for menus over a frozen level
    world.Frame(0.25);
    EXPECT_FLOAT_EQ(run->trackTime, 0.875f);

    anim.SetEnabled(false);
    world.Frame(0.25);
    EXPECT_FLOAT_EQ(run->trackTime, 0.875f);
    EXPECT_FLOAT_EQ(anim.AnimationDuration("run"), 0.8f);

    // Without data every call is a warning, not a crash.
    auto& empty = world.CreateObject("nobody").AddComponent<engine::SkeletonAnimation>();
    engine::LogCapture log;
    EXPECT_EQ(empty.SetAnimation(0, "run", true), nullptr);
    EXPECT_FALSE(empty.SetSkin("Char/B0"));
    world.Frame(0.25);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "object 'nobody': cannot play 'run' (it has no skeleton data)"));
}

TEST(SkeletonAnimation, DrawsWithItsAlphaAndSortingOrder) {
    OffscreenScene s(200, 200, 2.0f);  // 50 pixels per unit
    ASSERT_TRUE(s.backend) << s.error;
    auto data = anim_test::Parse(R"({"bones": [{"name": "b"}],
        "slots": [{"name": "s", "bone": "b", "attachment": "sq"}],
        "skins": {"default": {"s": {"sq": {"shape": "rect", "size": [1, 1], "fill": "#ff0000"}}}}})");
    auto& go = s.world.CreateObject("square");
    auto& anim = go.AddComponent<engine::SkeletonAnimation>();
    anim.SetSkeletonData(data);
    anim.SetSortingLayer("Characters");
    auto& wall = s.Rect({0.5f, 0.0f}, {1.0f, 1.0f}, engine::Color::Blue(), "Ground", 100);
    (void)wall;
    s.Draw();
    EXPECT_EQ(s.AtWorld({-0.25f, 0.0f}), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(s.AtWorld({0.25f, 0.0f}), (Rgba{255, 0, 0, 255}));  // above the Ground layer
    EXPECT_EQ(s.AtWorld({0.75f, 0.0f}), (Rgba{0, 0, 255, 255}));
    anim.SetAlpha(0.5f);
    s.Draw();
    Rgba over = s.AtWorld({-0.25f, 0.0f});  // half red over the background (10, 20, 30)
    EXPECT_NEAR(over.r, (255 + 10) / 2, 1);
    EXPECT_NEAR(over.g, 20 / 2, 1);
    EXPECT_NEAR(over.b, 30 / 2, 1);
    Rgba onWall = s.AtWorld({0.25f, 0.0f});
    EXPECT_NEAR(onWall.r, 255 / 2, 1);
    EXPECT_NEAR(onWall.b, 255 / 2, 1);
}

TEST(SkeletonAnimation, TexturedAndFlatSlotsDrawInSlotOrder) {
    OffscreenScene s(200, 200, 2.0f);
    ASSERT_TRUE(s.backend) << s.error;
    // A checkered square, then a flat white bar across its middle, on one bone.
    auto data = anim_test::Parse(R"({"bones": [{"name": "b"}],
        "slots": [{"name": "board", "bone": "b", "attachment": "board"},
                  {"name": "bar", "bone": "b", "attachment": "bar"}],
        "skins": {"default": {
          "board": {"board": {"shape": "rect", "size": [2, 2],
                              "texture": {"type": "checker", "a": "#ff0000", "b": "#00ff00",
                                          "scale": 2}}},
          "bar": {"bar": {"shape": "rect", "size": [2, 0.2], "fill": "#ffffff"}}}}})");
    auto& anim = s.world.CreateObject("board").AddComponent<engine::SkeletonAnimation>();
    anim.SetSkeletonData(data);
    s.Draw();
    EXPECT_EQ(s.AtWorld({0.0f, 0.02f}), (Rgba{255, 255, 255, 255}));  // the bar is on top
    std::set<std::pair<int, int>> seen;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f}) {
            Rgba c = s.AtWorld({x, y});
            seen.insert({c.r, c.g});
            EXPECT_EQ(c.b, 0);
        }
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{255, 0}, {0, 255}}));  // both squares
}

TEST(SkeletonAnimation, DemoSkeletonMidAnimationPicture) {
    OffscreenScene s(480, 360, 1.6f);
    ASSERT_TRUE(s.backend) << s.error;
    s.camera->transform().SetPosition({0.0f, 0.9f});
    s.camera->backgroundColor = engine::Color::Hex("#dfe9f3");
    const char* looks[][2] = {{"Char/B0", "run"}, {"Char/G0", "win"}};
    float x = -1.2f;
    std::vector<engine::SkeletonAnimation*> anims;
    for (auto& look : looks) {
        auto& go = s.world.CreateObject(look[0]);
        go.transform().SetPosition({x, 0.0f});
        x += 2.4f;
        auto& a = go.AddComponent<engine::SkeletonAnimation>();
        a.SetSkeletonData(Demo());
        a.SetSkin(a.skeleton()->ComposeSkin(look[0], {look[0], "Weapon/S1"}));
        a.skeleton()->SetSlotsToSetupPose();
        a.SetAnimation(0, look[1], true);
        anims.push_back(&a);
    }
    for (int i = 0; i < 15; ++i)  // 0.25 s: the run's stride and the win's jump are open
        s.world.Frame(1.0 / 60.0);
    s.Draw();
    // The pose is mid-stride: the legs are apart, so the hip's bones point different ways.
    const auto& sk = *anims[0]->skeleton();
    float legL = sk.bones()[sk.data().FindBone("legL")].worldRotation();
    float legR = sk.bones()[sk.data().FindBone("legR")].worldRotation();
    EXPECT_GT(std::abs(legL - legR), 20.0f);
    // Something of each character is on the picture: the boy's red body, the girl's blue one.
    int red = 0, blue = 0;
    for (std::size_t i = 0; i < s.pixels.size(); i += 4) {
        red += s.pixels[i] > 200 && s.pixels[i + 1] < 120 && s.pixels[i + 2] < 80;
        blue += s.pixels[i] < 80 && s.pixels[i + 1] > 100 && s.pixels[i + 2] > 200;
    }
    EXPECT_GT(red, 500);
    EXPECT_GT(blue, 500);

    testing_support::TempDir tmp;
    const char* shots = std::getenv("FROSTFIRE_ANIM_SHOTS");
    std::filesystem::path dir = shots ? std::filesystem::path(shots) : tmp.path();
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(s.backend->SavePng(dir / "demo_mid_animation.png", &error)) << error;
}

}  // namespace
