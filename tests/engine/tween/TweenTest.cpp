#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class TweenTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; i++)
            world.Frame(kFrame);
    }
    GameObject& Object(const char* name = "thing") { return world.CreateObject(name); }

    World world;
};

TEST_F(TweenTest, EasedValuesAtKnownTimes) {
    struct Case {
        Ease ease;
        int frames;  // of 1/60 s, into a 1 s tween from 0 to 10
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 15, 2.5f},          {Ease::InQuad, 30, 2.5f},
        {Ease::OutQuad, 30, 7.5f},         {Ease::InOutQuad, 15, 1.25f},
        {Ease::OutCubic, 30, 8.75f},       {Ease::OutBack, 30, 10.876975f},
        {Ease::OutElastic, 30, 10.15625f}, {Ease::InOutSine, 45, 8.5355339f},
        {Ease::OutBounce, 60, 10.0f},
    };
    for (const Case& c : cases) {
        float value = -1.0f;
        Tweens::Float(
            nullptr, [&](float v) { value = v; }, 0.0f, 10.0f, 1.0f)
            .SetEase(c.ease);
        Frames(c.frames);
        EXPECT_NEAR(value, c.expected, 2e-3f)
            << EaseName(c.ease) << " after " << c.frames << " frames";
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Transform& t = Object().transform();
    bool started = false;
    Tween tween = Tweens::Move(t, {4, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        started = true;
    });
    Frames(15);  // 0.25 s: still waiting, nothing applied
    EXPECT_EQ(t.position(), glm::vec2(0, 0));
    EXPECT_FALSE(started);
    t.SetPosition({2, 0});  // moved by something else during the delay
    Frames(30);             // 0.75 s: halfway from where the delay left it
    EXPECT_TRUE(started);
    EXPECT_NEAR(t.position().x, 3.0f, 1e-3f);
    Frames(16);
    EXPECT_EQ(t.position(), glm::vec2(4, 0));  // exactly the end value
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RelativeEndValueIsAnOffsetFromTheStart) {
    Transform& t = Object().transform();
    t.SetPosition({1, 1});
    Tweens::Move(t, {2, -1}, 0.25f).SetRelative();
    Frames(20);
    EXPECT_EQ(t.position(), glm::vec2(3, 0));
}

TEST_F(TweenTest, YoyoLoopsPlayEveryOtherLoopBackwards) {
    float value = -1.0f;
    int steps = 0, completes = 0;
    Tweens::Float(
        nullptr, [&](float v) { value = v; }, 0.0f, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Yoyo)
        .OnStepComplete([&] { steps++; })
        .OnComplete([&] { completes++; });
    struct Sample {
        int frame;
        float expected;
    };
    // forward, backward, forward
    const Sample samples[] = {
        {30, 0.5f}, {75, 0.75f}, {90, 0.5f}, {135, 0.25f}, {170, 5.0f / 6.0f}};
    int at = 0;
    for (const Sample& s : samples) {
        Frames(s.frame - at);
        at = s.frame;
        EXPECT_NEAR(value, s.expected, 2e-3f) << "frame " << s.frame;
    }
    EXPECT_EQ(steps, 2);
    Frames(20);
    EXPECT_EQ(value, 1.0f);  // three plays end forward, at the end value
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);

    // Two plays end back at the start; restart loops jump back each time.
    float yoyo = -1.0f, restart = -1.0f;
    Tweens::Float(
        nullptr, [&](float v) { yoyo = v; }, 0.0f, 1.0f, 0.5f)
        .SetLoops(2, LoopType::Yoyo);
    Tweens::Float(
        nullptr, [&](float v) { restart = v; }, 0.0f, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Restart);
    Frames(45);
    EXPECT_NEAR(restart, 0.5f, 2e-3f);
    Frames(30);
    EXPECT_EQ(yoyo, 0.0f);
    EXPECT_EQ(restart, 1.0f);
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroUnscaledOnesGoOn) {
    float scaled = -1.0f, unscaled = -1.0f;
    bool called = false;
    Tweens::Float(
        nullptr, [&](float v) { scaled = v; }, 0.0f, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::Float(
        nullptr, [&](float v) { unscaled = v; }, 0.0f, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUnscaled();
    Tweens::DelayedCall(0.5f, [&] { called = true; }).SetUnscaled();
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(scaled, 0.0f);  // started, and stands at its start value
    EXPECT_NEAR(unscaled, 0.5f, 2e-3f);
    EXPECT_TRUE(called);

    Time::SetTimeScale(0.5f);
    Frames(30);  // 0.25 s of game time, 0.5 s of real time
    EXPECT_NEAR(scaled, 0.25f, 2e-3f);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, OnCompleteRunsExactlyOnce) {
    Transform& t = Object().transform();
    int completes = 0;
    Tween tween = Tweens::Scale(t, 2.0f, 0.2f).SetAutoKill(false).OnComplete([&] { completes++; });
    Frames(30);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tween.IsComplete());
    tween.Complete();
    tween.Kill(true);
    Tweens::Kill(t, true);
    Frames(5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t.localScale(), glm::vec2(2, 2));

    // Kill(true) on a running tween completes it once, at the end value.
    int quick = 0;
    Tween running = Tweens::Rotate(t, 90.0f, 1.0f).OnComplete([&] { quick++; });
    Frames(10);
    running.Kill(true);
    running.Kill(true);
    Frames(60);
    EXPECT_EQ(quick, 1);
    EXPECT_EQ(t.rotation(), 90.0f);
}

TEST_F(TweenTest, KilledTweensNeverComplete) {
    Transform& a = Object("a").transform();
    Transform& b = Object("b").transform();
    int completes = 0;
    auto count = [&] { completes++; };
    Tween byHandle = Tweens::MoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete(count);
    Tweens::Scale(a, 3.0f, 1.0f).OnComplete(count);
    Tweens::Rotate(a, 45.0f, 1.0f).OnComplete(count);
    int key = 0;  // a plain key
    float keyed = 0.0f;
    Tweens::Float(
        &key, [&](float v) { keyed = v; }, 0.0f, 1.0f, 1.0f)
        .OnComplete(count);
    Tween other = Tweens::MoveY(b, 5.0f, 1.0f);

    Frames(30);
    byHandle.Kill();
    float x = a.position().x;
    EXPECT_NEAR(x, 5.0f, 1e-2f);
    EXPECT_FALSE(byHandle.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Kill(a), 2);  // scale and rotate; the move was already killed
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Kill(&key), 1);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    float k = keyed;

    Frames(60);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(a.position().x, x);
    EXPECT_EQ(keyed, k);
    EXPECT_EQ(b.position().y, 5.0f);  // not its target: played to the end
    EXPECT_FALSE(other.IsActive());
    // A handle of an ended tween is harmless.
    byHandle.SetDelay(1).SetEase(Ease::InBack).OnComplete(count).Restart().Kill(true);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, PauseAndPlayByTarget) {
    Transform& t = Object().transform();
    Tweens::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_EQ(Tweens::Pause(t), 1);
    float x = t.position().x;
    Frames(30);
    EXPECT_EQ(t.position().x, x);
    EXPECT_TRUE(Tweens::IsTweening(t));  // paused tweens count
    EXPECT_EQ(Tweens::Play(t), 1);
    Frames(15);
    EXPECT_NEAR(t.position().x, 0.75f, 2e-3f);
}

TEST_F(TweenTest, RestartReplaysAKeptTweenFromItsStart) {
    Transform& t = Object().transform();
    int starts = 0;
    Tween tween = Tweens::LocalMoveY(t, 2.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetDelay(0.25f)
                      .SetAutoKill(false)
                      .OnStart([&] { starts++; });
    Frames(60);
    EXPECT_EQ(t.localPosition().y, 2.0f);
    EXPECT_TRUE(tween.IsActive());
    tween.Restart();
    EXPECT_EQ(t.localPosition().y, 0.0f);  // back to the start value at once
    Frames(30);                            // delay again, then a quarter of a second
    EXPECT_NEAR(t.localPosition().y, 1.0f, 1e-2f);
    EXPECT_EQ(starts, 2);
}

TEST_F(TweenTest, TweenOfADestroyedObjectEndsQuietly) {
    GameObject& doomed = Object("doomed");
    GameObject& keeper = Object("keeper");
    int updates = 0, completes = 0;
    Tween tween =
        Tweens::Move(doomed.transform(), {5, 5}, 1.0f).OnUpdate([&] { updates++; }).OnComplete([&] {
            completes++;
        });
    Tween paused = Tweens::Scale(doomed.transform(), 2.0f, 1.0f).Pause();
    bool sequenceDone = false;
    Tweens::Sequence()
        .Append(Tweens::MoveX(doomed.transform(), 3.0f, 0.5f))
        .Append(Tweens::MoveX(keeper.transform(), 3.0f, 0.5f))
        .OnComplete([&] { sequenceDone = true; });

    Frames(10);
    world.Destroy(doomed);
    Frames(1);  // the object goes at the end of this frame
    int seen = updates;
    Frames(60);
    EXPECT_EQ(updates, seen);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(paused.IsActive());
    tween.Restart().Complete();  // still harmless
    EXPECT_EQ(completes, 0);
    // The sequence skips the dead item and plays the rest.
    EXPECT_TRUE(sequenceDone);
    EXPECT_EQ(keeper.transform().position().x, 3.0f);
    EXPECT_EQ(world.tweens().activeCount(), 0);
}

TEST_F(TweenTest, JumpArcPeaksAtTheJumpPower) {
    Transform& t = Object().transform();
    t.SetPosition({0, 1});
    Tweens::Jump(t, {4, 1}, 2.0f, 2, 1.0f);
    float peak = -100.0f;
    for (int i = 1; i <= 30; i++) {
        Frames(1);
        peak = std::max(peak, t.position().y);
        if (i == 15) {
            EXPECT_NEAR(t.position().x, 1.0f, 1e-2f);  // a quarter of the way...
            EXPECT_NEAR(t.position().y, 3.0f, 1e-3f);  // ...at the top of the first hop
        }
    }
    EXPECT_NEAR(peak, 3.0f, 1e-3f);
    EXPECT_NEAR(t.position().y, 1.0f, 1e-2f);  // landed between the hops
    Frames(31);
    EXPECT_EQ(t.position(), glm::vec2(4, 1));
}

TEST_F(TweenTest, KillingInsideCallbacksIsSafe) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int completes = 0;
    Tween tb;
    // a ends first and kills b (later in the list) in the same frame b would have ended.
    Tween ta = Tweens::Float(
                   nullptr, [&](float v) { a = v; }, 0.0f, 1.0f, 0.5f)
                   .OnComplete([&] {
                       completes++;
                       tb.Kill();
                   });
    tb = Tweens::Float(
             nullptr, [&](float v) { b = v; }, 0.0f, 1.0f, 0.5f)
             .OnComplete([&] { completes += 100; });
    // c kills itself and everything else from its own update.
    Tween tc;
    tc = Tweens::Float(
             nullptr, [&](float v) { c = v; }, 0.0f, 1.0f, 2.0f)
             .OnUpdate([&] {
                 if (c > 0.5f) {
                     tc.Kill();
                     Tweens::KillAll(true);
                 }
             });
    Tween td = Tweens::Float(
                   nullptr, [](float) {}, 0.0f, 1.0f, 5.0f)
                   .OnComplete([&] { completes += 10; });
    Frames(200);
    EXPECT_EQ(a, 1.0f);
    EXPECT_LT(b, 1.0f);
    EXPECT_EQ(completes, 1 + 10);  // a itself; d completed by KillAll(true); never b
    EXPECT_FALSE(tc.IsActive());
    EXPECT_LT(c, 0.6f);
    EXPECT_EQ(world.tweens().activeCount(), 0);
}

TEST_F(TweenTest, ATweenMadeInACallbackStartsNextFrame) {
    float second = -1.0f;
    Tween made;
    Tweens::DelayedCall(0.5f, [&] {
        made = Tweens::Float(
                   nullptr, [&](float v) { second = v; }, 0.0f, 1.0f, 1.0f)
                   .SetEase(Ease::Linear);
    });
    Frames(30);  // the delayed call fires in this frame
    ASSERT_TRUE(made.IsActive());
    EXPECT_EQ(made.Elapsed(), 0.0f);
    EXPECT_EQ(second, -1.0f);
    Frames(1);
    EXPECT_NEAR(made.Elapsed(), kFrame, 1e-6);
    EXPECT_NEAR(second, kFrame, 1e-5);
}

TEST_F(TweenTest, SequencePlacesTweensIntervalsAndCallbacksInOrder) {
    Transform& t = Object().transform();
    std::vector<std::string> log;
    Sequence s = Tweens::Sequence()
                     .Append(Tweens::MoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear))
                     .Join(Tweens::Scale(t, 2.0f, 0.25f).SetEase(Ease::Linear))
                     .AppendInterval(0.25f)
                     .AppendCallback([&] { log.push_back("callback"); })
                     .Append(Tweens::MoveX(t, 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
                         log.push_back("second move");
                     }))
                     .OnComplete([&] { log.push_back("sequence"); });
    EXPECT_FLOAT_EQ(s.length(), 1.25f);
    EXPECT_FALSE(Tweens::IsTweening(t));  // its items belong to the sequence

    Frames(15);  // 0.25 s: the joined scale is done, the move halfway
    EXPECT_NEAR(t.position().x, 1.0f, 1e-2f);
    EXPECT_EQ(t.localScale(), glm::vec2(2, 2));
    Frames(30);  // 0.75 s: the interval is over, the callback ran
    EXPECT_NEAR(t.position().x, 2.0f, 1e-4f);
    EXPECT_EQ(log, std::vector<std::string>{"callback"});
    Frames(15);  // 1.0 s: the second move starts from where the first left
    EXPECT_NEAR(t.position().x, 1.0f, 1e-2f);
    Frames(20);
    EXPECT_EQ(t.position().x, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "second move", "sequence"}));

    // A playing tween cannot join a sequence.
    Tween playing = Tweens::MoveY(t, 1.0f, 1.0f);
    Frames(1);
    LogCapture capture;
    Sequence late = Tweens::Sequence().Append(playing);
    EXPECT_TRUE(capture.AnyContaining("already playing"));
    EXPECT_EQ(late.length(), 0.0f);
    EXPECT_TRUE(Tweens::IsTweening(t));
}

TEST_F(TweenTest, RestartLoopsOfASequenceRewindItsItems) {
    Transform& t = Object().transform();
    std::vector<float> atCallback;
    Tweens::Sequence()
        .Append(Tweens::MoveX(t, 1.0f, 0.5f))
        .Append(Tweens::MoveY(t, 1.0f, 0.5f))
        .AppendCallback([&] { atCallback.push_back(t.position().x + t.position().y); })
        .SetLoops(2);
    Frames(63);  // into the second loop: back at the start, x moving again
    EXPECT_EQ(atCallback.size(), 1u);
    EXPECT_EQ(t.position().y, 0.0f);
    EXPECT_GT(t.position().x, 0.0f);
    EXPECT_LT(t.position().x, 0.5f);
    Frames(60);
    EXPECT_EQ(atCallback, (std::vector<float>{2.0f, 2.0f}));
    EXPECT_EQ(t.position(), glm::vec2(1, 1));
}

}  // namespace
}  // namespace engine
