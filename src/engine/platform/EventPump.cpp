/*
 * Drains SDL's queue and spreads each event: quit, focus and size changes reach the pump's own
 * state and listeners first, then the handlers get the event in stored order until one returns
 * true. Focus changes go through a single setter, which also freezes and thaws the bound world.
 * Handler and listener lists are copied before they are walked, so callbacks may change them.
 */
#include "engine/platform/EventPump.h"

#include <SDL.h>

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

EventPump& EventPump::Main() {
    static EventPump pump;
    return pump;
}

// Handlers, focus listeners and resize listeners draw their ids from one counter, so an id passed
// to the wrong Remove method matches nothing there.
int EventPump::AddHandler(Handler handler, int priority) {
    int id = nextId_++;
    Entry e{id, priority, std::move(handler)};
    // Stable insertion: after every handler of the same or a lower priority number.
    auto at = std::upper_bound(handlers_.begin(), handlers_.end(), priority,
                               [](int p, const Entry& x) { return p < x.priority; });
    // With priorities 0, 100, 100 stored, a new 0 lands at index 1 and a new 100 at index 3.
    handlers_.insert(at, std::move(e));
    return id;
}

void EventPump::RemoveHandler(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

int EventPump::Pump() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return 0;
    int n = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Dispatch(event);
        ++n;
    }
    return n;
}

bool EventPump::Dispatch(const SDL_Event& event) {
    if (event.type == SDL_QUIT) quit_ = true;
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                SetFocused(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                SetFocused(true);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                auto listeners = resizeListeners_;
                for (auto& [id, fn] : listeners)
                    fn(event.window.data1, event.window.data2);
                break;
            }
            default:
                break;
        }
    }
    // A copy, so that handlers may add or remove handlers while the event goes round.
    auto handlers = handlers_;
    for (auto& h : handlers) {
        if (h.fn && h.fn(event)) return true;
    }
    return false;
}

int EventPump::OnFocusChanged(std::function<void(bool)> listener) {
    int id = nextId_++;
    focusListeners_.emplace_back(id, std::move(listener));
    return id;
}

void EventPump::RemoveFocusListener(int id) {
    std::erase_if(focusListeners_, [id](const auto& e) { return e.first == id; });
}

int EventPump::OnResized(std::function<void(int, int)> listener) {
    int id = nextId_++;
    resizeListeners_.emplace_back(id, std::move(listener));
    return id;
}

void EventPump::RemoveResizeListener(int id) {
    std::erase_if(resizeListeners_, [id](const auto& e) { return e.first == id; });
}

void EventPump::SetFocused(bool focused) {
    // Minimising can bring both a minimised and a focus lost event; without this check the second
    // would save the already zeroed time scale as the value to restore.
    if (focused == focused_) return;
    focused_ = focused;
    auto listeners = focusListeners_;
    if (!focused) {
        if (world_) {
            savedTimeScale_ = world_->time().timeScale;
            world_->time().timeScale = 0.0f;
            pausedWorld_ = true;
            world_->SetApplicationPaused(true);
        }
        for (auto& [id, fn] : listeners)
            fn(false);
    } else {
        for (auto& [id, fn] : listeners)
            fn(true);
        // pausedWorld_ is false when no world was bound at the focus loss, and then there is
        // nothing to resume.
        if (world_ && pausedWorld_) {
            world_->SetApplicationPaused(false);
            // A non-zero scale here was set during the pause and stays: with 1 saved and 0.5 set
            // meanwhile, 0.5 remains.
            if (world_->time().timeScale == 0.0f) world_->time().timeScale = savedTimeScale_;
        }
        pausedWorld_ = false;
    }
}

}  // namespace engine
