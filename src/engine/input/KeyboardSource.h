#pragma once
// The keyboard as an input source. Held keys are mapped through the player's InputBindings
// every frame: "Left"/"Right" give "Horizontal" -1 / +1 (both held: 0), "Jump" gives the
// "Jump" axis 1 and the "Jump" button, every other action presses the button of its name.
// A change of the bindings applies at once, also to keys already held.
//
// Events arrive through HandleEvent (the window loop registers it with the EventPump at
// kPriorityInput; tests call it with SDL_Event structs they fill in). Key repeats are ignored.
// A key pressed and released between two frames still counts as held for one frame, so a quick
// tap is never lost. Losing the window's focus (or being minimised) releases every key, and so
// does ReleaseAll; a key released that way stays up until it is pressed again.
//
// Pointers. This source never looks at mouse or touch events. Pointers belong to the UI first
// (UiSystem takes a pointer that goes down over a widget, and UiSystem::IsPointerOverUi tells);
// any pointer-driven game input must ask that before acting, so that a pointer taken by the UI
// never reaches the game.
#include <vector>

#include <SDL_events.h>

#include "engine/input/InputBindings.h"
#include "engine/input/InputSystem.h"

namespace engine {

class KeyboardSource : public InputSource {
public:
    // `bindings` is not owned and must outlive the source.
    explicit KeyboardSource(const InputBindings& bindings);

    // Takes key and window-focus events. Returns true when it consumed the event (a key bound
    // to an action); everything else, focus events included, is left for later handlers.
    bool HandleEvent(const SDL_Event& event);

    void Poll(InputFrame& frame) override;
    void ReleaseAll() override;

    bool held(SDL_Keycode key) const;

private:
    const InputBindings* bindings_;
    std::vector<SDL_Keycode> held_;
    // Pressed since the last Poll, and of those the ones already released again.
    std::vector<SDL_Keycode> fresh_;
    std::vector<SDL_Keycode> tapped_;
    std::vector<const InputBindings::Action*> actions_;  // scratch for Poll
};

}  // namespace engine
