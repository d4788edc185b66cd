// The event pump: handler priority and consumption, quit, and what focus loss pauses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/EventPump.h"
#include "engine/scene/World.h"

using engine::EventPump;

namespace {

// Feeds hand-made SDL events to an EventPump and checks who sees them and what they change.
// Dispatch offers an event to the handlers by priority until one consumes it, while quit requests
// are noted even if a handler takes the event. Losing focus stops a bound World by setting its
// time scale to 0, and gaining it restores the earlier scale. No window is opened; the events are
// passed straight to Dispatch.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    // SDL uses one event type for all window events and puts the actual kind in window.event, so
    // both fields have to be set.
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(EventPump, UiHandlersSeeEventsFirstAndConsumedEventsStop) {
    EventPump pump;
    std::vector<std::string> seen;
    pump.AddHandler([&](const SDL_Event&) {
        seen.push_back("input1");
        // Returning false passes the event on to the next handler; true consumes it.
        return false;
    });
    pump.AddHandler(
        [&](const SDL_Event& e) {
            seen.push_back("ui");
            return e.type == SDL_MOUSEBUTTONDOWN;  // the UI takes clicks
        },
        EventPump::kPriorityUi);
    // The returned id is the only handle for removing this handler later.
    int late = pump.AddHandler([&](const SDL_Event&) {
        seen.push_back("input2");
        return false;
    });

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(pump.Dispatch(key));
    // The UI handler was added second but runs first because of its priority. The other two have
    // equal priority and keep the order in which they were added.
    EXPECT_EQ(seen, (std::vector<std::string>{"ui", "input1", "input2"}));
    seen.clear();
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    // Dispatch returns true because a handler consumed the click, so neither input handler has
    // seen it.
    EXPECT_TRUE(pump.Dispatch(click));
    EXPECT_EQ(seen, (std::vector<std::string>{"ui"}));
    seen.clear();
    pump.RemoveHandler(late);
    pump.Dispatch(key);
    EXPECT_EQ(seen, (std::vector<std::string>{"ui", "input1"}));
}

TEST(EventPump, QuitAndWindowCloseRequestQuitEvenWhenConsumed) {
    EventPump pump;
    // Consumes everything, so a quit request that depended on the event getting past the handlers
    // would be lost.
    pump.AddHandler([](const SDL_Event&) { return true; }, EventPump::kPriorityUi);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.Dispatch(quit);
    EXPECT_TRUE(pump.quitRequested());
    // Cleared in between, so the second check proves that the close event sets the flag by itself.
    pump.ClearQuit();
    pump.Dispatch(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(pump.quitRequested());
    EXPECT_EQ(pump.Pump(), 0);  // SDL events not started: nothing to poll
}

// Records each pause call in order, so missing, doubled and swapped calls all show up.
class PauseProbe : public engine::Component {
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool p) override { calls.push_back(p); }
};

TEST(EventPump, FocusLossPausesTheWorldAndFocusGainRestoresIt) {
    engine::World world;
    auto& probe = world.CreateObject("p").AddComponent<PauseProbe>();
    EventPump pump;
    pump.BindWorld(&world);
    std::vector<bool> focus;
    pump.OnFocusChanged([&](bool f) { focus.push_back(f); });
    // A scale other than 1, so restoring the old value can be told apart from resetting to normal
    // speed.
    world.time().timeScale = 0.5f;
    world.Frame(1.0 / 60.0);  // the probe has started

    pump.Dispatch(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(pump.focused());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    // A second background event must neither send another pause call nor save the current scale of
    // 0 over the remembered 0.5. The checks after the focus returns would reveal either.
    pump.Dispatch(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // already in the background
    double before = world.time().time;
    world.Frame(0.1);
    EXPECT_EQ(world.time().time, before);  // game time stands still

    pump.Dispatch(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(pump.focused());
    EXPECT_EQ(world.time().timeScale, 0.5f);
    EXPECT_EQ(probe.calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));

    // A game paused by its own menu stays paused after focus comes back.
    world.time().timeScale = 0.0f;
    // The scale saved this time is 0, so that is what comes back.
    pump.SetFocused(false);
    pump.SetFocused(true);
    EXPECT_EQ(world.time().timeScale, 0.0f);
}

TEST(EventPump, ResizeListenersGetTheNewSize) {
    EventPump pump;
    int w = 0, h = 0;
    pump.OnResized([&](int x, int y) {
        w = x;
        h = y;
    });
    // For this event SDL carries the new width in data1 and the new height in data2.
    SDL_Event e = WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    e.window.data1 = 800;
    e.window.data2 = 600;
    pump.Dispatch(e);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
}

}  // namespace
