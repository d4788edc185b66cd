#pragma once
// The event pump: takes every SDL event of a frame and hands it to the registered handlers in
// priority order (lower number first; equal priorities in the order they were added). A
// handler returns true when it consumed the event, and later handlers do not see it. The UI
// registers at kPriorityUi, so that it sees pointer events first; input devices at
// kPriorityInput, so the game sees only what the UI did not take.
//
// Besides the handlers, the pump itself watches:
//   SDL_QUIT / window close      -> quitRequested()
//   focus lost / gained (window minimised or restored counts too)
//                                -> OnFocusChanged listeners (false = lost), and the bound
//                                   world's SetApplicationPaused(true / false)
//   window resized               -> OnResized listeners (new drawable size in pixels)
// These are seen even when a handler consumed the event.
//
// What "paused" means when the window loses focus (as a phone game does in the background):
// the bound world's time scale is set to 0 (the value it had is kept and put back on focus
// gain, unless the game changed it meanwhile), every component gets OnApplicationPause(true)
// through World::SetApplicationPaused, and the OnFocusChanged listeners run — the audio
// engine pauses its output there. Focus gain undoes all three in reverse order.
//
// Pump() polls SDL's queue and is a no-op when SDL's event subsystem is not initialised
// (headless runs), so the same frame loop serves both. Dispatch() hands over one event
// directly: the way tests inject events without SDL.
#include <functional>
#include <vector>

#include <SDL_events.h>

namespace engine {

class World;

class EventPump {
public:
    using Handler = std::function<bool(const SDL_Event&)>;
    static constexpr int kPriorityUi = 0;
    static constexpr int kPriorityInput = 100;

    EventPump() = default;
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // The process's pump, the one the window loop polls. Tests may make their own.
    static EventPump& Main();

    // Returns an id for RemoveHandler. Safe to call from inside a handler (applies from the
    // next event).
    int AddHandler(Handler handler, int priority = kPriorityInput);
    void RemoveHandler(int id);
    int handlerCount() const { return static_cast<int>(handlers_.size()); }

    // Polls every pending SDL event and dispatches it; returns how many there were.
    int Pump();
    // Dispatches one event; true when a handler consumed it.
    bool Dispatch(const SDL_Event& event);

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    void ClearQuit() { quit_ = false; }

    // Focus: listeners get true when the application comes to the foreground, false when it
    // leaves it. Returns an id for RemoveFocusListener.
    int OnFocusChanged(std::function<void(bool focused)> listener);
    void RemoveFocusListener(int id);
    bool focused() const { return focused_; }
    // Sets the focus state as if a focus event had arrived (no-op when unchanged).
    void SetFocused(bool focused);

    int OnResized(std::function<void(int width, int height)> listener);
    void RemoveResizeListener(int id);

    // The world paused on focus loss (nullptr: none).
    void BindWorld(World* world) { world_ = world; }
    World* boundWorld() const { return world_; }

private:
    struct Entry {
        int id;
        int priority;
        Handler fn;
    };
    std::vector<Entry> handlers_;
    std::vector<std::pair<int, std::function<void(bool)>>> focusListeners_;
    std::vector<std::pair<int, std::function<void(int, int)>>> resizeListeners_;
    int nextId_ = 1;
    bool quit_ = false;
    bool focused_ = true;
    World* world_ = nullptr;
    float savedTimeScale_ = 1.0f;
    bool pausedWorld_ = false;
};

}  // namespace engine
