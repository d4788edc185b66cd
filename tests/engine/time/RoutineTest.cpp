// Routines: game-time and real-time waits, frames, conditions, nesting and stopping.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/time/HeadlessRunner.h"

using engine::Component;
using engine::Routine;
using engine::World;
namespace Wait = engine::Wait;

namespace {

// Each routine appends to log when it gets past a wait, so the tests can read both what ran and in
// which order.
class Host : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    Routine Scaled(double s) {
        co_await Wait::Seconds(s);
        log.push_back("scaled");
    }
    Routine Real(double s) {
        co_await Wait::RealSeconds(s);
        log.push_back("real");
    }
    Routine Frames() {
        log.push_back("f0");
        co_await Wait::NextFrame();
        log.push_back("f1");
        co_await Wait::NextFrame();
        log.push_back("f2");
    }
    Routine WaitFlag() {
        // The lambda captures this, not a copy of flag, so a change made by the test after the
        // start is seen.
        co_await Wait::Until([this] { return flag; });
        log.push_back("flag");
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await Wait::NextFrame();
        log.push_back("child-end");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent-after-child");
    }
    Routine Throws() {
        co_await Wait::NextFrame();
        // Thrown after a wait, so the error arises while a frame resumes the routine, not inside
        // StartRoutine.
        throw std::runtime_error("boom");
    }
    Routine ParentOfThrower() {
        co_await Throws();
        log.push_back("must-not-run");
    }
    Routine StopsItself() {
        co_await Wait::NextFrame();
        // The routine stops itself while it is running. The wait that follows is the point from
        // which it must not be resumed.
        StopAllRoutines();
        co_await Wait::NextFrame();
        log.push_back("must-not-run");
    }
};

// Member order matters: run and host are both built from world, so world must be declared first,
// and it is destroyed last.
struct RoutineTest : ::testing::Test {
    World world;
    engine::HeadlessRunner run{world};
    Host& host = world.CreateObject("host").AddComponent<Host>();
};

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroWhileRealWaitsGoOn) {
    host.StartRoutine(host.Scaled(0.5));
    host.StartRoutine(host.Real(0.5));
    world.time().timeScale = 0.0f;
    run.Step(60);
    EXPECT_EQ(host.log, (std::vector<std::string>{"real"}));
    world.time().timeScale = 1.0f;
    // 29 frames are about 0.483 s, just short of the 0.5 s wait. The two further frames bring it
    // to about 0.517 s.
    run.Step(29);
    EXPECT_EQ(host.log.size(), 1u);
    run.Step(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, ZeroWaitAndNextFrameResumeOnTheNextFrame) {
    host.StartRoutine(host.Frames());
    host.StartRoutine(host.Scaled(0.0));
    EXPECT_EQ(host.log, (std::vector<std::string>{"f0"})) << "runs at once up to its first wait";
    run.Step(1);
    // A wait of zero seconds still costs a frame. Both routines resume in this one, in the order
    // they were started.
    EXPECT_EQ(host.log, (std::vector<std::string>{"f0", "f1", "scaled"}));
    run.Step(1);
    EXPECT_EQ(host.log.back(), "f2");
    EXPECT_EQ(host.runningRoutineCount(), 0);
}

TEST_F(RoutineTest, UntilAndNestedRoutines) {
    host.StartRoutine(host.WaitFlag());
    host.StartRoutine(host.Parent());
    // WaitFlag was started first but its flag is still false, so it adds nothing and does not hold
    // up Parent.
    run.Step(3);
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"child-begin", "child-end", "parent-after-child"}));
    host.flag = true;
    run.Step(1);
    EXPECT_EQ(host.log.back(), "flag");
}

TEST_F(RoutineTest, DeactivationAndStopEndRoutines) {
    auto id = host.StartRoutine(host.Scaled(0.1));
    EXPECT_TRUE(host.IsRoutineRunning(id));
    host.gameObject().SetActive(false);
    EXPECT_FALSE(host.IsRoutineRunning(id));
    host.gameObject().SetActive(true);
    // 30 frames are 0.5 s, well past the 0.1 s wait, so a routine that was merely paused would
    // have logged by now.
    run.Step(30);
    EXPECT_TRUE(host.log.empty()) << "a stopped routine never resumes, even after reactivation";

    id = host.StartRoutine(host.Scaled(0.1));
    host.StopRoutine(id);
    host.StartRoutine(host.StopsItself());
    run.Step(30);
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(host.runningRoutineCount(), 0);
}

TEST_F(RoutineTest, AnErrorEndsTheRoutineChainWithALogLine) {
    engine::LogCapture logs;
    host.StartRoutine(host.ParentOfThrower());
    run.Step(3);
    // The child's error passes through the parent's co_await, so the line after it never runs and
    // both routines end.
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(logs.Has(engine::LogLevel::Error, "A routine stopped with an error: boom"));
    EXPECT_EQ(host.runningRoutineCount(), 0);
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
    engine::LogCapture logs;
    host.gameObject().SetActive(false);
    // An id of 0 means nothing was started. Frames logs "f0" before its first wait, so the empty
    // log shows that its body never began.
    EXPECT_EQ(host.StartRoutine(host.Frames()), 0u);
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(logs.AnyContaining("inactive"));
}

TEST_F(RoutineTest, DelayedCallsByNameFollowGameTime) {
    int calls = 0;
    host.ExposeMethod("Ping", [&] { calls++; });
    host.Invoke("Ping", 0.5);
    // First call after 1.0 s, then every 0.25 s. With the single call at 0.5 s, the calls fall due
    // at 0.5, 1.0, 1.25 and 1.5 s.
    host.InvokeRepeating("Ping", 1.0, 0.25);
    world.time().timeScale = 0.0f;
    run.Step(120);
    EXPECT_EQ(calls, 0);
    world.time().timeScale = 1.0f;
    // 0.5 s is 30 frames; the extra one keeps rounding from deciding the result. It carries over,
    // so the later checks are at frames 61 and 91.
    run.Step(31);
    EXPECT_EQ(calls, 1);
    run.Step(30);  // t = 1.0 s of game time: the repeating call begins
    EXPECT_EQ(calls, 2);
    run.Step(30);  // two more repeats by 1.5 s
    EXPECT_EQ(calls, 4);
    host.CancelInvoke("Ping");
    EXPECT_FALSE(host.IsInvoking("Ping"));
    run.Step(60);
    EXPECT_EQ(calls, 4);

    // Capturing starts before Invoke, so the message is caught whether it is logged by the call or
    // by the next frame.
    engine::LogCapture logs;
    host.Invoke("Missing", 0.0);
    run.Step(1);
    EXPECT_TRUE(logs.AnyContaining("Missing"));
}

TEST_F(RoutineTest, FixedStepsPerFrameFollowTheTimeScale) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { steps++; }
    };
    auto& c = world.CreateObject("c").AddComponent<Counter>();
    struct Case {
        float scale;
        int frames;
        int expected;
    };
    // One second of game time holds 50 fixed steps. Half speed for 60 frames is 0.5 s, so 25
    // steps; double speed for 30 frames is 1 s, so 50.
    for (Case k : {Case{1.0f, 60, 50}, Case{0.5f, 60, 25}, Case{2.0f, 30, 50}, Case{0.0f, 60, 0}}) {
        world.time().timeScale = k.scale;
        // Time left over from the previous case could add a step to this one, so each case starts
        // from an empty accumulator.
        world.time().fixedAccumulator = 0.0;
        c.steps = 0;
        run.Step(k.frames);
        EXPECT_EQ(c.steps, k.expected) << "time scale " << k.scale;
    }
}

}  // namespace
