// The small reusable components: keep-alive, timed destroys, next-scene loader, reachability.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Reachability.h"
#include "engine/time/Time.h"
#include "game/core/DestroyLv.h"
#include "game/core/DestroyMe.h"
#include "game/core/KeepAlive.h"
#include "game/core/LoadNextScene.h"
#include "game/core/Utilities.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Ref;
using engine::World;

// One frame at 60 per second; the frame counts below are lifetimes turned into frames, with a
// small margin on either side.
constexpr double kFrame = 1.0 / 60;

class SmallComponentsTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; i++)
            world.Frame(kFrame);
    }
    World world;
    LogCapture log;
};

// The child has no KeepAlive of its own and survives through its parent, while the unrelated
// object goes with its scene.
TEST_F(SmallComponentsTest, KeepAliveSurvivesSceneLoads) {
    world.scenes().Add(0, "A", [](World& w) {
        GameObject& keeper = w.CreateObject("keeper");
        w.CreateObject("child", &keeper.transform());
        w.CreateObject("plain");
        keeper.AddComponent<game::KeepAlive>();
    });
    // This scene builds nothing, so whatever is found after the second load was carried over and
    // not made again.
    world.scenes().Add(1, "B", [](World&) {});
    world.LoadSceneNow(0);
    world.LoadSceneNow(1);
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_NE(world.Find("child"), nullptr);
    EXPECT_EQ(world.Find("plain"), nullptr);
}

// DestroyMe counts game time from its first frame; pDie ends it in the frame it is called.
TEST_F(SmallComponentsTest, DestroyMeTiming) {
    GameObject& spark = world.CreateObject("spark");
    spark.AddComponent<game::DestroyMe>().aliveTime = 0.5f;
    // Turns false once the object is destroyed, so it can be tested where a plain reference would
    // dangle.
    Ref<GameObject> ref(&spark);
    Frames(5);  // first frame at t = 1/60; due at about 0.52 s
    // Five frames have passed. The 60 frames at scale 0 must add nothing to the lifetime, or the
    // object would be gone long before its time.
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_TRUE(ref) << "game time stands still at time scale 0";
    engine::Time::SetTimeScale(1.0f);
    // 5 + 24 = 29 frames of game time are 0.48 s, just short of the due time; three more make 32
    // frames or 0.53 s, just past it.
    Frames(24);
    EXPECT_TRUE(ref);
    Frames(3);
    EXPECT_FALSE(ref);

    GameObject& other = world.CreateObject("other");
    game::DestroyMe& d = other.AddComponent<game::DestroyMe>();
    // Far longer than the test runs, so pDie alone can be what ends it.
    d.aliveTime = 100.0f;
    Ref<GameObject> otherRef(&other);
    Frames(1);
    // The call requests the end and leaves the object alive until the next frame has run, so the
    // caller may still use it right after.
    d.pDie();
    EXPECT_TRUE(otherRef);
    Frames(1);
    EXPECT_FALSE(otherRef);
}

TEST_F(SmallComponentsTest, DestroyLvLeavesItsEffectAtItsPose) {
    GameObject& rock = world.CreateObject("rock");
    rock.transform().SetPosition({3.0f, -2.0f});
    rock.transform().SetRotation(30.0f);
    game::DestroyLv& lv = rock.AddComponent<game::DestroyLv>();
    lv.aliveTime = 1.0f;
    // The effect is a name and a function that fills in the new object; the tag set here is how
    // the test finds it later.
    lv.Effect = {"Dust", [](GameObject& o) { o.SetTag("fx"); }};
    Ref<GameObject> ref(&rock);

    // 58 frames are 0.97 s of the 1 s lifetime; the four further frames below reach 1.03 s. The
    // effect must not appear before the rock goes.
    Frames(58);
    EXPECT_TRUE(ref);
    EXPECT_EQ(world.FindWithTag("fx"), nullptr);
    Frames(4);
    EXPECT_FALSE(ref);
    GameObject* dust = world.FindWithTag("fx");
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->name(), "Dust");
    EXPECT_FLOAT_EQ(dust->transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(dust->transform().position().y, -2.0f);
    EXPECT_FLOAT_EQ(dust->transform().rotation(), 30.0f);
    // A child of the rock would disappear along with it, so the effect has to stand at the scene
    // root.
    EXPECT_EQ(dust->transform().parent(), nullptr);
}

// Without an effect the lifetime still ends in a destroy. A missing effect costs a warning that
// names the object, and no empty object is left in its place.
TEST_F(SmallComponentsTest, DestroyLvWithoutEffectWarnsAndStillGoes) {
    GameObject& rock = world.CreateObject("rock");
    rock.AddComponent<game::DestroyLv>().aliveTime = 0.1f;
    Ref<GameObject> ref(&rock);
    Frames(10);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "DestroyLv on 'rock': no Effect to create; the object goes without one"));
    EXPECT_EQ(world.objects().size(), 0u);
}

// The following scene is the active build index plus one, here 4 + 1 = 5.
TEST_F(SmallComponentsTest, LoadNextSceneLoadsTheFollowingIndexAfterItsDelay) {
    world.scenes().Add(4, "Level3", [](World& w) {
        w.CreateObject("loader").AddComponent<game::LoadNextScene>();
    });
    world.scenes().Add(5, "Level4", [](World&) {});
    world.LoadSceneNow(4);
    // 118 frames are 1.97 s and must not load yet; four more make 2.03 s.
    Frames(118);  // default delay: 2 s
    EXPECT_EQ(world.activeSceneIndex(), 4);
    Frames(4);
    EXPECT_EQ(world.activeSceneIndex(), 5);
    EXPECT_TRUE(log.lines().empty());
}

// Index 8 is not in the table, so the request is refused with a log line and the last scene stays
// active.
TEST_F(SmallComponentsTest, LoadNextSceneAtTheEndOfTheTableReportsAndStays) {
    world.scenes().Add(7, "Last", [](World& w) {
        w.CreateObject("loader").AddComponent<game::LoadNextScene>().withDelay = 0.1f;
    });
    world.LoadSceneNow(7);
    // The delay of 0.1 s is 6 frames, so 20 leave ample room for a load to happen if one were
    // coming.
    Frames(20);
    EXPECT_EQ(world.activeSceneIndex(), 7);
    EXPECT_TRUE(log.AnyContaining("build index 8"));
}

TEST(UtilitiesTest, InternetFollowsReachability) {
    LogCapture log;
    // Reachability is shared by the whole process; the value found here is put back at the end so
    // that other tests are not affected.
    bool before = engine::Reachability::IsReachable();
    engine::Reachability::SetReachable(false);
    EXPECT_FALSE(game::Utilities::IsInternetAvailable());
    engine::Reachability::SetReachable(true);
    EXPECT_TRUE(game::Utilities::IsInternetAvailable());
    engine::Reachability::SetReachable(before);
}

}  // namespace
