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
#include <map>
#include <optional>

#include <SDL_events.h>

#include "engine/ui/UiPointer.h"

namespace engine {

class EventPump;
class UiSystem;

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

    void Attach(EventPump& pump);
    void Detach();

private:
    UiSystem* ui_;
    std::map<SDL_FingerID, int> fingers_;
    bool mouseDown_ = false;
    bool touchMouseOnUi_ = false;
    EventPump* pump_ = nullptr;
    int handler_ = 0;
};

}  // namespace engine
