#pragma once
// Turns SDL's mouse and finger events into UiPointer events for a UiSystem, and hooks the UI
// into an EventPump at kPriorityUi: pointer events the UI takes are consumed, so the input
// devices behind it never see them.
//
// Mouse: the left button is pointer UiPointer::kMouse (other buttons are not UI pointers);
// mouse events that SDL synthesises from touches are not UI pointers (the fingers arrive
// themselves); one that goes down over a raycast target is consumed, with its moves, until it
// goes up, so the game does not take a touch on a widget for a click.
// Fingers: each SDL finger gets the lowest free id from UiPointer::kFirstFinger on while it is
// down; positions (0..1 of the window) are scaled by the UI's screen size.
//
// Keyboard and gamepads move the UI's focus (UiSystem::Navigate / Submit): the arrow keys
// (SDL's key repeat repeats them), the d-pad and the left stick move it, Return, keypad Enter
// and Space (without Alt, Ctrl or a system key) and the pad's A press the focused widget. Held
// d-pad directions and a stick pushed past kStickDeadZone move once at once, then again after
// kRepeatDelay ms and every kRepeatInterval ms while held (Tick drives the repeats). They are
// the UI's only while a canvas takes navigation (UiSystem::NavigationActive): then their
// presses are consumed; releases and stick motion always go on to the input devices, so a key
// held across a popup's opening is never left held for the game. Otherwise they go to the
// game untouched (the level's arrows move the characters). The back key is not handled here.
#include <cstdint>
#include <map>
#include <optional>

#include <SDL_events.h>

#include "engine/ui/UiPointer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class EventPump;

class UiSdlInput {
public:
    explicit UiSdlInput(UiSystem& ui) : ui_(&ui) {}
    ~UiSdlInput();
    UiSdlInput(const UiSdlInput&) = delete;
    UiSdlInput& operator=(const UiSdlInput&) = delete;

    // The UiPointer event for an SDL event (empty: not a UI pointer event).
    std::optional<UiPointer> Translate(const SDL_Event& event);
    // Translates and routes; true when the UI took the event.
    bool Handle(const SDL_Event& event);

    // Repeats a held d-pad direction or stick push; `nowMs` on SDL's tick clock (SDL_GetTicks,
    // the events' timestamps). The window loop calls it every frame.
    void Tick(std::uint32_t nowMs);

    static constexpr int kStickDeadZone = 16000;  // of 32767
    static constexpr std::uint32_t kRepeatDelay = 400;
    static constexpr std::uint32_t kRepeatInterval = 120;

    void Attach(EventPump& pump);
    void Detach();

private:
    // The key and pad presses that navigate; true when consumed.
    bool HandleNavigation(const SDL_Event& event);
    void Hold(std::optional<UiSystem::Direction> direction, std::uint32_t nowMs);

    UiSystem* ui_;
    std::optional<UiSystem::Direction> held_;  // a d-pad direction or the stick's
    std::optional<UiSystem::Direction> stick_;
    int padHeld_ = -1;  // the d-pad button held
    std::uint32_t nextRepeat_ = 0;
    std::map<SDL_FingerID, int> fingers_;
    bool mouseDown_ = false;
    bool touchMouseOnUi_ = false;
    EventPump* pump_ = nullptr;
    int handler_ = 0;
};

}  // namespace engine
