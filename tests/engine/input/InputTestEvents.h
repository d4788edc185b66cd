/*
 * Builds SDL_Event values that tests can hand straight to event-handling code. SDL_Event is a
 * union, so a builder sets the type and then writes the member which that type selects. The
 * functions are inline so that several test files can include them.
 */
#pragma once
// Synthetic SDL events for the input device tests: SDL_Event is a plain struct, so no window
// and no SDL initialisation are needed.
#include <cstdint>

#include <SDL_events.h>

namespace input_test {

// A repeat keeps the type SDL_KEYDOWN and differs only in its flag, as SDL reports it.
inline SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    return e;
}

inline SDL_Event KeyUp(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = key;
    return e;
}

inline SDL_Event Window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    return e;
}

// SDL puts a device index into this event, whereas removal, button and axis events carry the
// joystick's instance id.
inline SDL_Event PadAdded(int deviceIndex) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEADDED;
    e.cdevice.which = deviceIndex;
    return e;
}

inline SDL_Event PadRemoved(SDL_JoystickID id) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = id;
    return e;
}

// Type and state both follow from down, so they cannot disagree.
inline SDL_Event PadButton(SDL_JoystickID id, SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = id;
    e.cbutton.button = static_cast<Uint8>(b);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

inline SDL_Event PadAxis(SDL_JoystickID id, SDL_GameControllerAxis axis, std::int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = id;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

inline SDL_Event MouseDown(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

}  // namespace input_test
