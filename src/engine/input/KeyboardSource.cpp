/*
 * Collects key events between frames and turns them into actions when polled. HandleEvent keeps
 * held_ as the keys now down, fresh_ as those pressed since the last Poll and tapped_ as those
 * also released since then. Poll maps held and tapped keys through the bindings, then empties the
 * last two lists so that a tap counts once.
 */
#include "engine/input/KeyboardSource.h"

#include <algorithm>

#include "engine/input/InputBindings.h"

namespace engine {
namespace {

bool Holds(const std::vector<SDL_Keycode>& keys, SDL_Keycode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

KeyboardSource::KeyboardSource(const InputBindings& bindings) : bindings_(&bindings) {}

bool KeyboardSource::held(SDL_Keycode key) const {
    return Holds(held_, key);
}

bool KeyboardSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            const bool bound = bindings_->ForKey(key) != nullptr;
            // A key still down after ReleaseAll sends repeats; dropping them keeps it up until a
            // new press. The second test keeps held_ free of duplicates.
            if (event.key.repeat || Holds(held_, key)) return bound;
            held_.push_back(key);
            if (!Holds(fresh_, key)) fresh_.push_back(key);
            return bound;
        }
        case SDL_KEYUP: {
            const SDL_Keycode key = event.key.keysym.sym;
            const bool bound = bindings_->ForKey(key) != nullptr;
            if (std::erase(held_, key) == 0) return bound;  // already let go (ReleaseAll, focus)
            // Pressed and released before any frame saw it: it still counts for one frame.
            if (Holds(fresh_, key) && !Holds(tapped_, key)) tapped_.push_back(key);
            return bound;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                ReleaseAll();
            return false;
        default:
            return false;
    }
}

void KeyboardSource::Poll(InputFrame& frame) {
    actions_.clear();
    // Unbound keys are held too, and a key tapped and pressed again between polls is in both
    // lists, so Feed can receive null and repeated entries.
    for (SDL_Keycode key : held_)
        actions_.push_back(bindings_->ForKey(key));
    for (SDL_Keycode key : tapped_)
        actions_.push_back(bindings_->ForKey(key));
    fresh_.clear();
    tapped_.clear();
    InputBindings::Feed(actions_, frame);
}

void KeyboardSource::ReleaseAll() {
    held_.clear();
    fresh_.clear();
    tapped_.clear();
}

}  // namespace engine
