// Tracks of the animation state: loops and completions, queued entries, time scales, events
// per pass, mixing, callbacks that change the state, and unknown names.
#include <gtest/gtest.h>

#include "engine/anim/AnimTestData.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/base/Log.h"

using anim_test::OneBone;
using anim_test::Parse;
using engine::AnimationState;

namespace {

// "loop1": 1 s with events at 0, 0.25 and 0.5; "once": 1 s; "turn": rotate 0 -> 90 over 1 s;
// "alt": shows the "alt" attachment.
std::shared_ptr<const engine::SkeletonData> Data() {
    static auto data = Parse(OneBone(
        R"({"loop1": {"bones": {"b": {"translate": [{"time": 0}, {"time": 1, "x": 1}]}},
                      "events": [{"time": 0, "name": "e", "int": 0}, {"time": 0.25, "name": "e", "int": 1},
                                 {"time": 0.5, "name": "e", "int": 2, "string": "half"}]},
            "once": {"bones": {"b": {"translate": [{"time": 0}, {"time": 1, "x": 1}]}}},
            "turn": {"bones": {"b": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
            "alt": {"slots": {"s": {"attachment": [{"time": 0, "name": "alt"}],
                                    "alpha": [{"time": 0, "value": 0.5}]}},
                    "bones": {"b": {"translate": [{"time": 0}, {"time": 1}]}}}})",
        R"({"e": {"float": 1.5, "string": "x"}})"));
    return data;
}

struct Recorder {
    std::vector<std::string> log;
    void Attach(AnimationState& s) {
        s.onStart = [this](engine::TrackEntry& e) { log.push_back("start " + e.name()); };
        s.onComplete = [this](engine::TrackEntry& e) { log.push_back("complete " + e.name()); };
        s.onEnd = [this](engine::TrackEntry& e) { log.push_back("end " + e.name()); };
        s.onEvent = [this](engine::TrackEntry&, const engine::AnimationEvent& ev) {
            log.push_back("event " + std::to_string(ev.intValue));
        };
    }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(log.begin(), log.end(), what));
    }
};

TEST(AnimationState, LoopsCompleteAtEveryLoopEndAndWrapTheTime) {
    AnimationState state(Data());
    Recorder rec;
    rec.Attach(state);
    auto entry = state.SetAnimation(0, "loop1", true);
    ASSERT_TRUE(entry);
    struct Step {
        float dt;
        int completes;  // so far
        float animationTime;
    };
    const Step steps[] = {
        {0.25f, 0, 0.25f}, {0.5f, 0, 0.75f},  {0.25f, 1, 0.0f},  // lands exactly on the loop end
        {0.5f, 1, 0.5f},   {2.25f, 3, 0.75f},                    // one step over two loop ends
    };
    for (const Step& s : steps) {
        state.Update(s.dt);
        EXPECT_EQ(rec.Count("complete loop1"), s.completes) << "after " << entry->trackTime;
        EXPECT_EQ(entry->completedLoops, s.completes);
        EXPECT_NEAR(entry->animationTime(), s.animationTime, 1e-5);
    }
    EXPECT_EQ(rec.Count("end loop1"), 0);  // a loop never ends by itself
}

TEST(AnimationState, NonLoopingCompletesOnceAndHoldsItsLastPose) {
    auto data = Data();
    AnimationState state(data);
    engine::Skeleton sk(data);
    Recorder rec;
    rec.Attach(state);
    auto entry = state.SetAnimation(0, "once", false);
    int own = 0;
    entry->onComplete = [&](engine::TrackEntry&) { ++own; };
    for (int i = 0; i < 12; ++i)
        state.Update(0.25f);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(rec.Count("complete once"), 1);
    EXPECT_TRUE(entry->isComplete());
    state.Apply(sk);
    EXPECT_FLOAT_EQ(sk.bones()[0].x, 1.0f);
    EXPECT_EQ(state.GetCurrent(0), entry);  // still current until replaced
}

TEST(AnimationState, QueuedEntriesStartWhenThePreviousCompletes) {
    AnimationState state(Data());
    Recorder rec;
    rec.Attach(state);
    state.SetAnimation(0, "once", false);
    auto next = state.AddAnimation(0, "turn", true, 0);
    ASSERT_TRUE(next);
    state.Update(0.75f);
    EXPECT_EQ(state.GetCurrent(0)->name(), "once");
    state.Update(0.5f);  // "once" ends at 1.0; the rest goes to "turn"
    ASSERT_EQ(state.GetCurrent(0), next);
    EXPECT_NEAR(next->trackTime, 0.25f, 1e-5);
    EXPECT_EQ(rec.log,
              (std::vector<std::string>{"start once", "complete once", "end once", "start turn"}));

    // Behind a looping entry, a queued one waits for the end of the loop being played; a
    // positive delay counts from the previous entry's start.
    rec.log.clear();
    auto loop = state.SetAnimation(0, "loop1", true);
    state.Update(1.5f);
    auto after = state.AddAnimation(0, "once", false, 0);
    EXPECT_FLOAT_EQ(after->delay, 2.0f);
    state.Update(0.25f);
    EXPECT_EQ(state.GetCurrent(0), loop);
    state.Update(0.5f);
    EXPECT_EQ(state.GetCurrent(0), after);
    EXPECT_NEAR(after->trackTime, 0.25f, 1e-5);
    state.AddAnimation(0, "turn", false, 0.5f);
    state.Update(0.25f);
    EXPECT_EQ(state.GetCurrent(0)->name(), "turn");

    // SetAnimation drops what was queued.
    state.SetAnimation(0, "once", false);
    state.AddAnimation(0, "turn", false, 0);
    state.SetAnimation(0, "loop1", true);
    state.Update(3.0f);
    EXPECT_EQ(state.GetCurrent(0)->name(), "loop1");
}

TEST(AnimationState, TimeScalesOfStateAndEntryMultiply) {
    AnimationState state(Data());
    auto entry = state.SetAnimation(0, "loop1", true);
    struct Case {
        float stateScale, entryScale, expected;
    };
    for (Case c : {Case{1, 1, 0.25f}, Case{1, 2, 0.5f}, Case{0.5f, 2, 0.25f}, Case{0, 3, 0}}) {
        entry->trackTime = 0;
        state.timeScale = c.stateScale;
        entry->timeScale = c.entryScale;
        state.Update(0.25f);
        EXPECT_NEAR(entry->trackTime, c.expected, 1e-6) << c.stateScale << " x " << c.entryScale;
    }
}

TEST(AnimationState, EventsFireOncePerPassEvenWhenAStepJumpsOverKeys) {
    AnimationState state(Data());
    Recorder rec;
    rec.Attach(state);
    std::vector<engine::AnimationEvent> events;
    auto entry = state.SetAnimation(0, "loop1", true);
    entry->onEvent = [&](engine::TrackEntry&, const engine::AnimationEvent& e) {
        events.push_back(e);
    };
    rec.log.clear();
    struct Step {
        float dt;
        std::vector<std::string> log;
    };
    const std::vector<Step> steps = {
        {0.0f, {"event 0"}},  // the first update plays time 0
        {0.0f, {}},
        {0.125f, {}},
        {0.125f, {"event 1"}},  // exactly on the key
        {0.125f, {}},
        {0.5f, {"event 2"}},
        {0.25f, {"complete loop1", "event 0"}},  // 1.125: wraps
        {2.0f,
         {"event 1", "event 2", "complete loop1", "event 0", "event 1", "event 2", "complete loop1",
          "event 0"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        rec.log.clear();
        state.Update(steps[i].dt);
        EXPECT_EQ(rec.log, steps[i].log) << "step " << i;
    }
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0].name, "e");
    EXPECT_FLOAT_EQ(events[0].floatValue, 1.5f);  // the event's default
    EXPECT_EQ(events[0].stringValue, "x");
    EXPECT_EQ(events[2].stringValue, "half");  // the key's own value
    EXPECT_FLOAT_EQ(events[2].time, 0.5f);
}

// Loops far shorter than a step (found by fuzzing skeleton files): a step plays the last 1000
// passes, with their events and completions, whatever the number of passes it jumps over.
TEST(AnimationState, ALoopFarShorterThanAStepPlaysItsLastThousandPasses) {
    for (const char* duration : {"1e-30", "1e-44"}) {
        auto data =
            Parse(OneBone(std::string(R"({"blink": {"bones": {"b": {"translate": [{"time": 0},
                                      {"time": )") +
                              duration + R"(, "x": 1}]}},
                                      "events": [{"time": 0, "name": "e"}]}})",
                          R"({"e": {}})"));
        AnimationState state(data);
        Recorder rec;
        rec.Attach(state);
        state.SetAnimation(0, "blink", true);
        for (float dt : {1.0f / 60, 1.0f / 60, 1e30f})
            state.Update(dt);
        EXPECT_GE(rec.Count("event 0"), 1000) << duration;
        EXPECT_GE(rec.Count("complete blink"), 1000) << duration;
    }
}

TEST(AnimationState, CallbacksMayChangeTheStateTheyAreCalledFrom) {
    AnimationState state(Data());
    Recorder rec;
    rec.Attach(state);
    // Play "once", then "turn" from its Complete callback, three times over.
    int plays = 0;
    std::function<void(engine::TrackEntry&)> again = [&](engine::TrackEntry&) {
        if (++plays < 3) state.SetAnimation(0, "once", false)->onComplete = again;
    };
    state.SetAnimation(0, "once", false)->onComplete = again;
    for (int i = 0; i < 10; ++i)
        state.Update(0.5f);
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(rec.Count("start once"), 3);
    EXPECT_EQ(rec.Count("end once"), 2);
}

TEST(AnimationState, MixingCrossFadesAndSlotsReturnToSetup) {
    auto data = Data();
    AnimationState state(data);
    engine::Skeleton sk(data);
    state.SetMix("alt", "turn", 0.5f);
    state.SetAnimation(0, "alt", true);
    state.Update(0);
    state.Apply(sk);
    EXPECT_EQ(sk.slots()[0].attachmentName, "alt");
    EXPECT_FLOAT_EQ(sk.slots()[0].color.a, 0.5f);

    auto turn = state.SetAnimation(0, "turn", false);
    EXPECT_FLOAT_EQ(turn->mixDuration, 0.5f);
    state.Update(0.25f);  // half way through the mix, "turn" at 22.5 degrees
    state.Apply(sk);
    EXPECT_NEAR(sk.bones()[0].rotation, 22.5f * 0.5f, 1e-3);
    EXPECT_NEAR(sk.slots()[0].color.a, 0.75f, 1e-3);  // the fading "alt" alpha goes back to 1
    state.Update(0.25f);  // the mix is over: "alt" ends, its slot is back to the setup pose
    state.Apply(sk);
    EXPECT_NEAR(sk.bones()[0].rotation, 45.0f, 1e-3);
    EXPECT_EQ(sk.slots()[0].attachmentName, "sq");
    EXPECT_FLOAT_EQ(sk.slots()[0].color.a, 1.0f);
    EXPECT_FALSE(turn->mixingFrom);
}

TEST(AnimationState, AnUnknownAnimationIsAWarningAndChangesNothing) {
    AnimationState state(Data());
    auto entry = state.SetAnimation(0, "loop1", true);
    engine::LogCapture log;
    EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(state.AddAnimation(1, "swim", false, 0), nullptr);
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Warning, "skeleton 'test.json': no animation 'fly' (track 0)"));
    EXPECT_TRUE(log.Has("skeleton 'test.json': no animation 'swim' (track 1)"));
    EXPECT_EQ(state.GetCurrent(0), entry);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
}

TEST(AnimationState, HigherTracksWinAndClearingEndsEntries) {
    auto data = Data();
    AnimationState state(data);
    engine::Skeleton sk(data);
    Recorder rec;
    rec.Attach(state);
    state.SetAnimation(0, "once", true);
    state.SetAnimation(1, "loop1", true)->alpha = 0.5f;
    state.Update(0.5f);
    state.Apply(sk);
    EXPECT_NEAR(sk.bones()[0].x, 0.5f, 1e-5);  // both at x 0.5
    state.GetCurrent(1)->trackTime = 0.0f;
    state.Apply(sk);
    EXPECT_NEAR(sk.bones()[0].x, 0.25f, 1e-5);  // half of the way from 0.5 to 0
    state.ClearTracks();
    EXPECT_EQ(rec.Count("end once"), 1);
    EXPECT_EQ(rec.Count("end loop1"), 1);
    state.Apply(sk);
    EXPECT_FLOAT_EQ(sk.bones()[0].x, 0.0f);
}

}  // namespace
