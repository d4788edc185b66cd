// The level's effect pool: copies made in advance, reuse, growth, timed returns, kinds.
#include "game/level/PoolingManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/level/EffectKind.h"

namespace {

using engine::GameObject;
using engine::World;
using game::EffectKind;
using game::PoolingInfo;
using game::PoolingManager;

// Counts how often its effect object was woken and shown.
class PlayCounter : public engine::Component {
public:
    // Stays at 0 while a copy has not been shown, and should reach 1 however often the copy is
    // reused.
    int awoken = 0;
    // Goes up with each activation, so a copy that is handed out, returned and handed out again
    // reads 2.
    int enabled = 0;

protected:
    void Awake() override { awoken++; }
    void OnEnable() override { enabled++; }
};

// The builder runs for each copy made from the prefab, which gives every copy counters of its own.
engine::Prefab CountingPrefab(std::string name) {
    return {std::move(name), [](GameObject& o) { o.AddComponent<PlayCounter>(); }};
}

// Each test gets a fresh world and log capture, so object counts and log lines start from nothing.
class PoolingManagerTest : public ::testing::Test {
protected:
    // A pool whose kinds are given as (kind, copies made in advance).
    PoolingManager& MakePool(std::vector<std::pair<EffectKind, int>> kinds) {
        // The pool is created and its kinds are listed between BeginBuild and EndBuild, so the
        // list is complete before the build closes.
        world.BeginBuild();
        GameObject& o = world.CreateObject("PoolingManager");
        o.transform().SetPosition({3.0f, 1.0f});
        PoolingManager& pool = o.AddComponent<PoolingManager>();
        for (auto [kind, count] : kinds) {
            std::string name(game::EffectKindName(kind));
            // The same name goes to the pool entry and to its prefab; the tests then find it again
            // as the name of the copies.
            pool.vfxPoolingInfo.push_back(PoolingInfo{name, kind, CountingPrefab(name), count});
        }
        world.EndBuild();
        // The world owns the pool, so the reference is good as long as the fixture's world is.
        return pool;
    }
    void Run(double seconds) {
        // Adding 1/60 repeatedly gathers rounding error. The 1e-9 of slack keeps a sum that falls
        // just short of the target from costing an extra frame: Run(0.5) is 30 frames and
        // Run(0.15) is 9.
        for (double t = 0; t < seconds - 1e-9; t += kFrame)
            world.Frame(kFrame);
    }
    static constexpr double kFrame = 1.0 / 60.0;
    World world;
    // Two tests require this to be empty, so a warning logged by the pool or the world fails them.
    engine::LogCapture log;
};

TEST_F(PoolingManagerTest, StartMakesTheAdvanceCopiesInactiveNamedAndUnderThePool) {
    PoolingManager& pool = MakePool({{EffectKind::DeadFireVFX, 2}, {EffectKind::SmokeRuns, 1}});
    // The advance copies are made by Start, which runs with the first frame.
    world.Frame(kFrame);
    ASSERT_EQ(pool.listVFXPool.size(), 3u);
    std::vector<std::string> names;
    for (const auto& ref : pool.listVFXPool) {
        ASSERT_TRUE(ref);
        names.push_back(ref->name());
        EXPECT_FALSE(ref->activeSelf());
        EXPECT_EQ(ref->transform().parent(), &pool.transform());
        // Made in advance, never shown: its components have not woken yet.
        ASSERT_NE(ref->GetComponent<PlayCounter>(), nullptr);
        EXPECT_EQ(ref->GetComponent<PlayCounter>()->enabled, 0);
    }
    // The copies follow the order of the kinds and then their counts. This order matters because
    // GetVFX takes the first free match.
    EXPECT_EQ(names, (std::vector<std::string>{"DeadFireVFX", "DeadFireVFX", "SmokeRuns"}));
    EXPECT_EQ(pool.FreeCountOf(EffectKind::DeadFireVFX), 2);
}

TEST_F(PoolingManagerTest, GetVFXReusesTheFirstFreeCopyWithoutMakingAnObject) {
    PoolingManager& pool = MakePool({{EffectKind::SmokeRuns, 2}, {EffectKind::DeadIceVFX, 1}});
    world.Frame(kFrame);
    // Counted after the advance copies exist, so an unchanged number later means that nothing was
    // created.
    std::size_t objects = world.objects().size();

    GameObject* dust = pool.GetVFX(EffectKind::SmokeRuns);
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust, pool.listVFXPool[0].get());  // first in creation order
    EXPECT_TRUE(dust->activeSelf());
    EXPECT_EQ(dust->GetComponent<PlayCounter>()->enabled, 1);
    GameObject* ice = pool.GetVFX(EffectKind::DeadIceVFX);
    // SmokeRuns holds places 0 and 1, which puts the single DeadIceVFX copy at 2.
    EXPECT_EQ(ice, pool.listVFXPool[2].get());  // by name, skipping the other kind
    EXPECT_EQ(world.objects().size(), objects);

    // Returned, it is handed out again (and replays: enabled once more).
    dust->SetActive(false);
    // No call to the pool was needed: an inactive copy counts as free, so switching the object off
    // is the whole return.
    EXPECT_EQ(pool.FreeCountOf(EffectKind::SmokeRuns), 2);
    EXPECT_EQ(pool.GetVFX(EffectKind::SmokeRuns), dust);
    // One activation for each time it was handed out, which is what makes the effect start again.
    EXPECT_EQ(dust->GetComponent<PlayCounter>()->enabled, 2);
    EXPECT_EQ(world.objects().size(), objects);
    EXPECT_EQ(pool.listVFXPool.size(), 3u);
}

// Covers both ways to run out: the one advance copy is still in use, or there was none to begin
// with.
TEST_F(PoolingManagerTest, GrowsWhenEveryCopyIsBusy) {
    // Two deaths within 2 s need two bursts; a kind without advance copies grows from zero.
    PoolingManager& pool = MakePool({{EffectKind::DeadFireVFX, 1}, {EffectKind::RockFallBreak, 0}});
    world.Frame(kFrame);
    GameObject* first = pool.GetVFX(EffectKind::DeadFireVFX);
    pool.DisableObjectWithTime(*first, 2.0);
    // Leaves the first burst 1.5 s of its 2 s, so it is still out when the second is asked for.
    Run(0.5);
    GameObject* second = pool.GetVFX(EffectKind::DeadFireVFX);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->name(), "DeadFireVFX");
    EXPECT_EQ(second->transform().parent(), &pool.transform());
    // The new copy joins the pool and stays there for reuse; it is not a one-off object.
    EXPECT_EQ(pool.CountOf(EffectKind::DeadFireVFX), 2);
    EXPECT_EQ(pool.listVFXPool.back().get(), second);

    GameObject* rock = pool.GetVFX(EffectKind::RockFallBreak);
    ASSERT_NE(rock, nullptr);
    EXPECT_TRUE(rock->activeSelf());
    // A copy grown on demand is made and shown within the same call, so it has already woken, and
    // just once.
    EXPECT_EQ(rock->GetComponent<PlayCounter>()->awoken, 1);
    EXPECT_EQ(pool.CountOf(EffectKind::RockFallBreak), 1);
}

// Growing needs a prefab from the kind's entry, so without an entry the answer is null and callers
// have to check for it.
TEST_F(PoolingManagerTest, AKindWithoutInfoYieldsNothing) {
    PoolingManager& pool = MakePool({{EffectKind::SmokeRuns, 1}});
    world.Frame(kFrame);
    std::size_t objects = world.objects().size();
    EXPECT_EQ(pool.GetVFX(EffectKind::StarReviveIceVFX), nullptr);
    // The kinds run from 0 to 7, so 42 is no kind at all; it gets the same answer as a real kind
    // without an entry.
    EXPECT_EQ(pool.GetVFX(static_cast<EffectKind>(42)), nullptr);
    EXPECT_EQ(world.objects().size(), objects);
    EXPECT_EQ(pool.listVFXPool.size(), 1u);
}

// Whichever comes first, GetVFX or Start, makes the copies, and the other must find them made.
TEST_F(PoolingManagerTest, GetVFXBeforeStartStillMakesTheAdvanceCopiesFirst) {
    PoolingManager& pool = MakePool({{EffectKind::SmokeRuns, 2}});
    GameObject* dust = pool.GetVFX(EffectKind::SmokeRuns);  // before the first frame
    ASSERT_NE(dust, nullptr);
    world.Frame(kFrame);  // Start must not make the copies a second time
    // Two advance copies were asked for; a second round in Start would leave 4.
    EXPECT_EQ(pool.CountOf(EffectKind::SmokeRuns), 2);
    // Two copies less the one handed out; the first frame must not take that one back.
    EXPECT_EQ(pool.FreeCountOf(EffectKind::SmokeRuns), 1);
}

TEST_F(PoolingManagerTest, DisableObjectWithTimeReturnsTheEffectAfterGameTime) {
    PoolingManager& pool = MakePool({{EffectKind::DeadIceVFX, 1}});
    world.Frame(kFrame);
    GameObject* fx = pool.GetVFX(EffectKind::DeadIceVFX);
    pool.DisableObjectWithTime(*fx, 2.0);
    // Stops 0.1 s before the deadline, so an early return would show.
    Run(1.9);
    EXPECT_TRUE(fx->activeSelf());
    // Brings the total to 2.05 s, a few frames past the 2 s deadline, so the check does not depend
    // on the exact frame.
    Run(0.15);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(pool.FreeCountOf(EffectKind::DeadIceVFX), 1);
    EXPECT_EQ(pool.GetVFX(EffectKind::DeadIceVFX), fx);  // back in the pool
}

// The wait counts scaled time, so a paused game does not use it up.
TEST_F(PoolingManagerTest, AFrozenGameKeepsTheEffectOutUntilTimeRunsAgain) {
    PoolingManager& pool = MakePool({{EffectKind::SmokeRuns, 1}});
    world.Frame(kFrame);
    GameObject* fx = pool.GetVFX(EffectKind::SmokeRuns);
    pool.DisableObjectWithTime(*fx, 0.4);
    engine::Time::SetTimeScale(0.0f);
    // Far longer than the 0.4 s wait, so a timer running on real time would have returned the
    // effect by now.
    Run(3.0);
    EXPECT_TRUE(fx->activeSelf());
    // The scale is set through a static call and is not tied to this world, so it has to go back
    // to 1 for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
    // The full 0.4 s is still to come after the freeze, and 0.45 s covers it with a few frames to
    // spare.
    Run(0.45);
    EXPECT_FALSE(fx->activeSelf());
}

TEST_F(PoolingManagerTest, TimedReturnSurvivesTheEffectBeingDestroyedOrTheCallerRunningIt) {
    PoolingManager& pool = MakePool({{EffectKind::SmokeRuns, 2}});
    world.Frame(kFrame);
    GameObject* gone = pool.GetVFX(EffectKind::SmokeRuns);
    pool.DisableObjectWithTime(*gone, 0.2);
    // The timed return is still pending at this point and will run out with its object gone.
    world.Destroy(*gone);
    // The same timed step, run by a caller of its own.
    GameObject* fx = pool.GetVFX(EffectKind::SmokeRuns);
    // A separate object runs the routine, so this return does not depend on the pool's own
    // components. PlayCounter serves here simply as a component that can start one.
    GameObject& host = world.CreateObject("host");
    auto& runner = host.AddComponent<PlayCounter>();
    // TimeDisableObject is static and takes a Ref rather than a plain pointer, so the step can
    // find out after its wait whether the effect still exists.
    runner.StartRoutine(PoolingManager::TimeDisableObject(engine::Ref<GameObject>(fx), 0.3));
    // Long enough for both waits, the 0.2 s one whose effect is gone and the 0.3 s one on the
    // host.
    Run(0.5);
    EXPECT_FALSE(fx->activeSelf());
    // Two advance copies less the destroyed one. It also shows that the second request took the
    // remaining copy and did not grow the pool.
    EXPECT_EQ(pool.CountOf(EffectKind::SmokeRuns), 1);  // the destroyed one dropped out
    EXPECT_EQ(pool.GetVFX(EffectKind::SmokeRuns), fx);
    EXPECT_TRUE(log.lines().empty());
}

// Pins each number to its name in both directions, so reordering the kinds fails here.
TEST_F(PoolingManagerTest, KindTableNamesEveryNumber) {
    const std::vector<std::pair<int, std::string>> table = {
        {0, "DeadFireVFX"},
        {1, "DeadIceVFX"},
        {2, "StarReviveFireVFX"},
        {3, "StarReviveIceVFX"},
        {4, "ChangeCharacterVFXRed"},
        {5, "ChangeCharacterVFXBlue"},
        {6, "SmokeRuns"},
        {7, "RockFallBreak"},
    };
    // A kind added to the game without a row in this table fails at this line.
    ASSERT_EQ(static_cast<int>(table.size()), game::kEffectKindCount);
    for (const auto& [number, name] : table) {
        auto kind = static_cast<EffectKind>(number);
        EXPECT_EQ(game::EffectKindName(kind), name);
        EXPECT_EQ(game::EffectKindFromName(name), kind);
    }
    // 8 and -1 lie just outside the range 0 to 7; both give an empty name instead of reading past
    // the table.
    EXPECT_EQ(game::EffectKindName(static_cast<EffectKind>(8)), "");
    EXPECT_EQ(game::EffectKindName(static_cast<EffectKind>(-1)), "");
    // The lookup is case-sensitive, and an unknown name gives an empty optional rather than some
    // default kind.
    EXPECT_FALSE(game::EffectKindFromName("deadfirevfx").has_value());
    EXPECT_FALSE(game::EffectKindFromName("").has_value());
}

// Asking for the instance is a plain lookup: with no pool it answers null, adds no object to the
// world and logs nothing.
TEST_F(PoolingManagerTest, LiveInstanceNeverMakesAPool) {
    EXPECT_EQ(PoolingManager::LiveInstance(), nullptr);
    EXPECT_TRUE(world.objects().empty());
    EXPECT_TRUE(log.lines().empty());
    PoolingManager& pool = MakePool({});
    EXPECT_EQ(PoolingManager::LiveInstance(), &pool);
}

// An empty kind list is enough here, since the templates and letters are separate from the effect
// copies.
TEST_F(PoolingManagerTest, HoldsTheFlyingIconTemplatesAndTheAlphabet) {
    PoolingManager& pool = MakePool({});
    pool.objKeyFireFake.name = "key fire";
    pool.objLetterFake.name = "letter";
    pool.alphabetSprite = {{'A', "LetterA_Green", "LetterA_Gray"},
                           {'B', "LetterB_Green", "LetterB_Gray"}};
    ASSERT_NE(pool.FakeTemplate("KeyFireFake"), nullptr);
    EXPECT_EQ(pool.FakeTemplate("KeyFireFake")->name, "key fire");
    EXPECT_EQ(pool.FakeTemplate("LetterFake")->name, "letter");
    // A name that matches no template gives null, not a blank one.
    EXPECT_EQ(pool.FakeTemplate("CoinFake"), nullptr);
    // The entry is stored under 'B', so the lookup ignores case.
    ASSERT_NE(pool.FindLetter('b'), nullptr);
    EXPECT_EQ(pool.FindLetter('b')->letterSpriteGray, "LetterB_Gray");
    // A letter that is not in the list gives null, so callers have to check before they use the
    // sprites.
    EXPECT_EQ(pool.FindLetter('Z'), nullptr);
}

}  // namespace
