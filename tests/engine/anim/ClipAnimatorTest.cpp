// The clip animator: trigger and bool transitions, exit times, events that call named methods,
// visibility and transform keys, disabling, and loader errors.
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipAnimator.h"
#include "engine/base/Log.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/World.h"

using engine::ClipAnimator;
using engine::ClipController;

namespace {

// A spring ("Bounce" squashes it and it returns by exit time), a door that opens while
// "isOpen" holds, a lid that hides at 0.25 s into "Hide", and an event at 0.5 s of "Idle".
const char* kController = R"({
  "parameters": [{"name": "Bounce", "type": "trigger"}, {"name": "isOpen", "type": "bool"}],
  "default": "Idle",
  "states": [
    {"name": "Idle", "duration": 1, "loop": true,
     "events": [{"time": 0.5, "method": "Tick"}]},
    {"name": "Press", "duration": 0.5,
     "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1]},
                                               {"time": 0.5, "value": [1, 0.5]}]}]},
    {"name": "Open", "tracks": [{"target": "Lid", "property": "position",
                                 "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [0, 2]}]}]},
    {"name": "Hide", "duration": 1,
     "tracks": [{"target": "Lid", "property": "visible",
                 "keys": [{"time": 0, "value": true}, {"time": 0.25, "value": false}]},
                {"target": "Lid", "property": "color",
                 "keys": [{"time": 0, "value": "#ffffffff"}, {"time": 1, "value": "#ffffff00"}]}]}
  ],
  "transitions": [
    {"from": "Idle", "to": "Press", "conditions": [{"trigger": "Bounce"}]},
    {"from": "Press", "to": "Idle", "exitTime": 1},
    {"from": "any", "to": "Open", "conditions": [{"bool": "isOpen", "is": true}]},
    {"from": "Open", "to": "Idle", "conditions": [{"bool": "isOpen", "is": false}]}
  ]})";

// Counts calls that arrive by name. An animation event holds only the string "Tick", so this
// component stands for game code that a clip reaches without knowing its type.
class Ticker : public engine::Component {
public:
    int ticks = 0;

protected:
    void Awake() override {
        // The exposed name must match the "method" of the Idle event exactly. The lambda captures
        // this, so it may only be called while the component is alive.
        ExposeMethod("Tick", [this] { ++ticks; });
    }
};

// Gives each test a fresh world with the controller already playing. The world is declared first
// because members are initialised in declaration order and the two object references are created
// from it.
struct Scene {
    engine::World world;
    engine::GameObject& go = world.CreateObject("spring");
    // The tracks of "Open" and "Hide" find this object by the name "Lid", as a child of the object
    // that carries the animator.
    engine::GameObject& lid = world.CreateObject("Lid", &go.transform());
    ClipAnimator* anim = nullptr;
    Ticker* ticker = nullptr;
    Scene() {
        lid.AddComponent<engine::ShapeRenderer>();
        ticker = &go.AddComponent<Ticker>();
        anim = &go.AddComponent<ClipAnimator>();
        auto r = ClipController::Parse(kController, "spring.json");
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(r.errors.empty()) << r.errors.front();
        // Setting the controller enters the default state at once; the tests read "Idle" before
        // any frame has run.
        anim->SetController(r.controller);
    }
    // The default step of 0.125 s is exact in binary, so repeated frames land precisely on key and
    // event times such as 0.25 and 0.5 s.
    void Frames(int n, double dt = 0.125) {
        for (int i = 0; i < n; ++i)
            world.Frame(dt);
    }
};

TEST(ClipAnimator, ATriggerStartsAStateAndExitTimeEndsIt) {
    Scene s;
    EXPECT_EQ(s.anim->currentState(), "Idle");
    s.Frames(1);
    EXPECT_EQ(s.anim->currentState(), "Idle");
    s.anim->SetTrigger("Bounce");
    s.Frames(1);
    EXPECT_EQ(s.anim->currentState(), "Press");
    EXPECT_FALSE(s.anim->IsTriggerSet("Bounce"));  // consumed
    // The frame that takes the transition shows Press at time 0 and adds no play time. The next
    // two frames therefore give 0.25 s, and 1 - 0.5 * 0.25 / 0.5 = 0.75.
    EXPECT_EQ(s.go.transform().localScale(), glm::vec2(1, 1));
    s.Frames(2);  // 0.25 s in: half way down
    EXPECT_NEAR(s.go.transform().localScale().y, 0.75f, 1e-5);
    s.Frames(2);  // 0.5 s: the end pose, and back by exit time
    // The last pose is applied before the state is left, and Idle has no scale track, so the
    // squash is still there although the state is Idle again.
    EXPECT_NEAR(s.go.transform().localScale().y, 0.5f, 1e-5);
    EXPECT_EQ(s.anim->currentState(), "Idle");
}

TEST(ClipAnimator, BoolsHoldTransitionsFromAnyState) {
    Scene s;
    s.anim->SetBool("isOpen", true);
    s.Frames(1);
    EXPECT_EQ(s.anim->currentState(), "Open");
    s.Frames(4);  // 0.5 s
    EXPECT_NEAR(s.lid.transform().localPosition().y, 1.0f, 1e-5);
    // Twelve frames make 1.5 s, past the last key at 1 s, so the lid rests at 2. Re-entering on
    // each frame would put the time back to 0 and hold the lid at its first key.
    s.Frames(8);  // a bool keeps holding, but "any" never re-enters the state itself
    EXPECT_EQ(s.anim->currentState(), "Open");
    EXPECT_NEAR(s.lid.transform().localPosition().y, 2.0f, 1e-5);
    s.anim->SetBool("isOpen", false);
    s.Frames(1);
    EXPECT_EQ(s.anim->currentState(), "Idle");
    EXPECT_TRUE(s.anim->GetBool("isOpen") == false);
}

TEST(ClipAnimator, EventsCallTheNamedMethodOncePerPass) {
    Scene s;
    s.Frames(4);  // 0.5 s
    EXPECT_EQ(s.ticker->ticks, 1);
    s.Frames(4);
    EXPECT_EQ(s.ticker->ticks, 1);
    // These eight frames carry the time from 1.0 to 2.0 s, so only the event at 1.5 s is crossed.
    s.Frames(8);  // two more seconds of the loop... one more pass at 1.5 s
    EXPECT_EQ(s.ticker->ticks, 2);
    // The time goes 2.3, 2.6, 2.9: the event fires although no frame lands on it.
    s.Frames(3, 0.3);  // frames over loop ends, passing 2.5 s
    EXPECT_EQ(s.ticker->ticks, 3);

    // A method no component has: one warning, and play goes on.
    engine::World w;
    auto& go = w.CreateObject("plain");
    auto& anim = go.AddComponent<ClipAnimator>();
    anim.SetController(ClipController::Parse(kController, "spring.json").controller);
    engine::LogCapture log;
    // 24 frames are 3 s, so the event comes up three times (0.5, 1.5 and 2.5 s) and still gives a
    // single log line.
    for (int i = 0; i < 24; ++i)
        w.Frame(0.125);
    EXPECT_EQ(log.Count("object 'plain': animation event 'Tick' of state 'Idle': no component has "
                        "a method of that name"),
              1);
}

// Looped states far shorter than a frame, or played very fast (found by fuzzing clip files):
// a frame plays the last 1000 passes, calling the event of each, whatever it jumps over.
TEST(ClipAnimator, AStateFarShorterThanAFramePlaysItsLastThousandPasses) {
    // A 1/60 s frame holds about 1.7e28 passes of a 1e-30 s state, far beyond what an integer
    // counter or a plain loop could handle. 1e-44 is a denormal in single precision, and 3e38 is
    // close to the largest float.
    for (const char* state :
         {R"("duration": 1e-30)", R"("duration": 1e-44)", R"("duration": 1, "speed": 3e38)"}) {
        engine::World w;
        auto& go = w.CreateObject("blinker");
        auto& ticker = go.AddComponent<Ticker>();
        auto& anim = go.AddComponent<ClipAnimator>();
        auto r =
            ClipController::Parse(std::string(R"({"states": [{"name": "Blink", "loop": true, )") +
                                      state + R"(, "events": [{"time": 0, "method": "Tick"}]}]})",
                                  "blink.json");
        // Stops here when parsing fails, since the lines below need a controller.
        ASSERT_TRUE(r.controller) << r.errors.front();
        anim.SetController(r.controller);
        for (double dt : {1.0 / 60, 1.0 / 60, 1.0 / 60})
            w.Frame(dt);
        EXPECT_GE(ticker.ticks, 1000) << state;
    }
}

TEST(ClipAnimator, VisibilityAndColourKeysReachTheRenderers) {
    Scene s;
    auto* r = s.lid.GetComponent<engine::ShapeRenderer>();
    ASSERT_TRUE(s.anim->Play("Hide"));
    EXPECT_TRUE(r->enabled());
    s.Frames(1);
    EXPECT_TRUE(r->enabled());
    s.Frames(1);  // 0.25 s: the key hides it
    EXPECT_FALSE(r->enabled());
    // Now 0.5 s in, so alpha is half way from ff to 00. The colour track keeps writing while the
    // renderer is disabled.
    s.Frames(2);
    EXPECT_NEAR(r->color().a, 0.5f, 1e-5);
    // Play applies the pose at time 0 itself, without waiting for a frame.
    s.anim->Play("Hide");  // from the start again: visible
    EXPECT_TRUE(r->enabled());
}

TEST(ClipAnimator, DisablingStopsItAndEnablingRestartsTheDefaultState) {
    Scene s;
    s.anim->SetTrigger("Bounce");
    s.Frames(3);
    EXPECT_EQ(s.anim->currentState(), "Press");
    // One frame enters Press and two play it, so the squash is caught half way, at 0.75.
    float scale = s.go.transform().localScale().y;
    s.anim->SetEnabled(false);
    EXPECT_EQ(engine::AnimationSystem::MemberCount(s.world), 0);
    // 1.25 s would be ample to finish Press and return to Idle if the animator were still being
    // advanced.
    s.Frames(10);
    EXPECT_EQ(s.go.transform().localScale().y, scale);
    EXPECT_EQ(s.anim->currentState(), "Press");
    s.anim->SetEnabled(true);
    EXPECT_EQ(s.anim->currentState(), "Idle");

    engine::LogCapture log;
    s.anim->SetTrigger("Jump");
    s.anim->SetTrigger("Jump");
    EXPECT_FALSE(s.anim->Play("Fly"));
    // Two calls with the same unknown name leave one line, so a call repeated every frame does not
    // flood the log.
    EXPECT_EQ(log.Count("object 'spring': the clip animator has no trigger parameter 'Jump'"), 1);
    EXPECT_TRUE(log.Has("object 'spring': the clip animator has no state 'Fly'"));
}

TEST(ClipAnimator, LoaderErrorsNameTheFileAndTheItem) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each document has one fault. Tracks and transitions have no names, so messages number them
    // from 1, and a transition without "from" is reported as "any".
    const Case cases[] = {
        {"[]", "door.json: not a clip animator file (expected an object with 'states')"},
        {"{",
         "door.json: not valid JSON (line 1, column 2: syntax error while parsing object key - "
         "unexpected end of input; expected string literal)"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "size", "keys": [{"value": 1}]}]}]})",
         "door.json: state 'A': track 1: 'property' is 'size', not one of position, rotation, "
         "scale, visible, active, color"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "door.json: transition 1 (A -> B): 'to' state 'B' is not defined"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"trigger": "Go"}]}]})",
         "door.json: transition 1 (any -> A): parameter 'Go' is not defined"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
         "door.json: transition 1 (A -> B): needs conditions or an 'exitTime'"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "visible", "keys": [{"value": 1}]}]}]})",
         "door.json: state 'A': track 1: a value must be true or false, not 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        engine::LogCapture log;
        auto r = ClipController::Parse(c.json, "door.json");
        EXPECT_FALSE(r.controller);
        // Parse logs the error itself as well as returning no controller, so a caller need not
        // report it again.
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.message));
    }
}

}  // namespace
