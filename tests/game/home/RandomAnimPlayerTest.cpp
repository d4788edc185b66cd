// The showcase animations of the menu characters: the pair's idle / pose cycle and its restart,
// the two drifting apart, and the single skeleton's "idle" / "idle2" alternation. A tiny
// skeleton holds animations of known lengths; every play seen on track 0 is logged with the
// time it began.
#include "game/home/RandomAnimPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimTestData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/World.h"

namespace {

constexpr double kFrame = 1.0 / 64.0;  // exact in binary: times add up without drift

// Idles of 1 s, poses of 0.5 s and 0.75 s, and the single skeleton's idles of 0.25 s and 0.5 s.
std::shared_ptr<const engine::SkeletonData> Showcase() {
    auto lasting = [](double seconds) {
        return R"({"bones": {"b": {"translate": [{"time": 0, "x": 0}, {"time": )" +
               std::to_string(seconds) + R"(, "x": 1}]}}})";
    };
    static auto data = anim_test::Parse(
        anim_test::OneBone("{\"boy_idle\": " + lasting(1.0) + ", \"girl_idle\": " + lasting(1.0) +
                           ", \"short\": " + lasting(0.5) + ", \"long\": " + lasting(0.75) +
                           ", \"idle\": " + lasting(0.25) + ", \"idle2\": " + lasting(0.5) + "}"));
    return data;
}

struct Play {
    std::string name;
    double at;
};

// A skeleton whose plays are logged after every frame: a new entry on track 0 is a new play.
struct Watched {
    engine::SkeletonAnimation* anim = nullptr;
    std::shared_ptr<engine::TrackEntry> last;  // held, so a new entry never reuses its address
    std::vector<Play> plays;

    void Look(double now) {
        if (!anim->state()) return;
        auto e = anim->state()->GetCurrent(0);
        if (e && e != last) plays.push_back({e->name(), now});
        last = e;
    }
};

class ShowcaseTest : public ::testing::Test {
protected:
    engine::World world;
    double now = 0.0;
    Watched boy, girl;

    void SetUp() override {
        engine::Random::Seed(17);
        boy.anim = &Skeleton("Boy");
        girl.anim = &Skeleton("Girl");
    }
    engine::SkeletonAnimation& Skeleton(const char* name) {
        auto& a = world.CreateObject(name).AddComponent<engine::SkeletonAnimation>();
        a.SetSkeletonData(Showcase());
        return a;
    }
    // A pair player built with its fields before it wakes (as a scene builds it).
    game::RandomAnimPlayer& Player(bool posesFirst, int count) {
        world.BeginBuild();
        auto& p = world.CreateObject("Showcase").AddComponent<game::RandomAnimPlayer>();
        p.playerFire = boy.anim;
        p.playerIce = girl.anim;
        p.boyAnim = {"short"};
        p.girlAnim = {"long"};
        p.isPlayAnimRandomOnStart = posesFirst;
        p.countPlayerAnim = count;
        world.EndBuild();
        boy.Look(now);
        girl.Look(now);
        return p;
    }
    void Run(double seconds) {
        for (double end = now + seconds - kFrame / 2; now < end;) {
            world.Frame(kFrame);
            now += kFrame;
            boy.Look(now);
            girl.Look(now);
        }
    }
    // The plays match the expected names and start times; each step may start a frame late.
    // (Expected times counted from `origin`.)
    static void ExpectPlays(const std::vector<Play>& got, const std::vector<Play>& want,
                            double origin = 0.0) {
        ASSERT_GE(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); i++) {
            SCOPED_TRACE(testing::Message() << "play " << i);
            EXPECT_EQ(got[i].name, want[i].name);
            EXPECT_NEAR(got[i].at, origin + want[i].at, kFrame * (1.5 + i));
        }
    }
};

TEST_F(ShowcaseTest, EachHeroIdlesThenRepeatsOnePoseAndTheyDriftApart) {
    struct Case {
        bool posesFirst;
        int count;
        std::vector<Play> boy, girl;
    };
    const Case cases[] = {
        // Idle 3 s, the pose three times, idle 3 s, the pose again: the boy's run of 1.5 s
        // ends before the girl's of 2.25 s, so he idles again while she still poses.
        {false,
         3,
         {{"boy_idle", 0},
          {"short", 3},
          {"short", 3.5},
          {"short", 4},
          {"boy_idle", 4.5},
          {"short", 7.5}},
         {{"girl_idle", 0},
          {"long", 3},
          {"long", 3.75},
          {"long", 4.5},
          {"girl_idle", 5.25},
          {"long", 8.25}}},
        // A pose run at once, of two plays.
        {true,
         2,
         {{"short", 0}, {"short", 0.5}, {"boy_idle", 1}, {"short", 4}},
         {{"long", 0}, {"long", 0.75}, {"girl_idle", 1.5}, {"long", 4.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "poses first " << c.posesFirst);
        boy.plays.clear();
        girl.plays.clear();
        const double t = now;
        game::RandomAnimPlayer& p = Player(c.posesFirst, c.count);
        Run(9.0);
        ExpectPlays(boy.plays, c.boy, t);
        ExpectPlays(girl.plays, c.girl, t);
        world.Destroy(p.gameObject());
        Run(kFrame);
    }
}

TEST_F(ShowcaseTest, EveryRunRepeatsOnePosePickedAtRandom) {
    game::RandomAnimPlayer& p = Player(false, 3);
    p.boyAnim = {"short", "long"};
    Run(60.0);
    // Runs between idles: three plays of one pose each, and both poses get picked.
    std::vector<std::vector<std::string>> runs;
    for (const Play& play : boy.plays) {
        if (play.name == "boy_idle")
            runs.emplace_back();
        else
            runs.back().push_back(play.name);
    }
    runs.pop_back();  // the last may be cut short
    ASSERT_GE(runs.size(), 8u);
    std::set<std::string> picked;
    for (const auto& run : runs) {
        ASSERT_EQ(run.size(), 3u);
        EXPECT_EQ(run[0], run[1]);
        EXPECT_EQ(run[1], run[2]);
        picked.insert(run[0]);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"short", "long"}));
    // The pose of the latest run can be read.
    auto lastPose = std::find_if(boy.plays.rbegin(), boy.plays.rend(),
                                 [](const Play& play) { return play.name != "boy_idle"; });
    EXPECT_EQ(p.animNameBoy, lastPose->name);
}

TEST_F(ShowcaseTest, DisablingStopsTheCycleAndEnablingStartsItAgain) {
    for (bool posesFirst : {false, true}) {
        SCOPED_TRACE(testing::Message() << "poses first " << posesFirst);
        game::RandomAnimPlayer& p = Player(posesFirst, 3);
        Run(3.6);  // in the middle of a pose run (of the idle, with poses first)
        p.SetEnabled(false);
        boy.plays.clear();
        Run(4.0);  // nothing new is played meanwhile
        EXPECT_TRUE(boy.plays.empty());
        p.SetEnabled(true);
        const double t = now;
        Run(5.0);
        if (posesFirst) {
            ExpectPlays(
                boy.plays,
                {{"short", t}, {"short", t + 0.5}, {"short", t + 1}, {"boy_idle", t + 1.5}});
            EXPECT_EQ(p.timeGirl, 0);
        } else {
            ExpectPlays(boy.plays, {{"boy_idle", t},
                                    {"short", t + 3},
                                    {"short", t + 3.5},
                                    {"short", t + 4},
                                    {"boy_idle", t + 4.5}});
        }
        world.Destroy(p.gameObject());
        Run(kFrame);
        boy.plays.clear();
    }
}

TEST_F(ShowcaseTest, AHeroWaitsForItsSkeletonsData) {
    boy.anim = &world.CreateObject("LateBoy").AddComponent<engine::SkeletonAnimation>();
    Player(false, 3);
    Run(1.0);
    EXPECT_TRUE(boy.plays.empty());
    ExpectPlays(girl.plays, {{"girl_idle", 0}});
    boy.anim->SetSkeletonData(Showcase());
    const double t = now;
    Run(4.0);
    ExpectPlays(boy.plays, {{"boy_idle", t}, {"short", t + 3}});
}

TEST_F(ShowcaseTest, ASingleSkeletonAlternatesItsTwoIdles) {
    auto& r = boy.anim->gameObject().AddComponent<game::RandomAnim>();
    EXPECT_EQ(r.ske, boy.anim) << "taken from its object";
    Run(60.0);
    // Runs of one name: "idle" 3, "idle2" 2, then "idle" 3 to 5 and "idle2" 2 in turn.
    std::vector<std::pair<std::string, int>> runs;
    for (const Play& play : boy.plays) {
        if (runs.empty() || runs.back().first != play.name)
            runs.push_back({play.name, 1});
        else
            runs.back().second++;
    }
    runs.pop_back();  // the last may be cut short
    ASSERT_GE(runs.size(), 20u);
    EXPECT_EQ(runs[0], (std::pair<std::string, int>{"idle", 3}));
    std::set<int> idleRuns;
    for (std::size_t i = 1; i < runs.size(); i++) {
        SCOPED_TRACE(testing::Message() << "run " << i);
        if (i % 2) {
            EXPECT_EQ(runs[i], (std::pair<std::string, int>{"idle2", 2}));
        } else {
            EXPECT_EQ(runs[i].first, "idle");
            idleRuns.insert(runs[i].second);
        }
    }
    EXPECT_EQ(idleRuns, (std::set<int>{3, 4, 5}));
}

TEST_F(ShowcaseTest, ASingleSkeletonWithoutTheAnimationStopsWithAWarning) {
    engine::LogCapture log;
    world.BeginBuild();
    boy.anim->gameObject().AddComponent<game::RandomAnim>().anim = "dance";
    world.EndBuild();
    Run(1.0);
    EXPECT_TRUE(log.AnyContaining("RandomAnim on 'Boy': the skeleton has no animation 'dance'"));
    EXPECT_TRUE(boy.plays.empty());
}

}  // namespace
