#pragma once
// A button that acts when a pointer goes down on it (not on release): OnPress is invoked at
// once. It keeps the pressed look of a Selectable while held, and counts its presses so that
// code polling once a frame (the first-level tutorial) sees a tap that went down and up
// between two frames.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace game {

class PressHandler : public engine::Selectable {
public:
    engine::UiEvent<> OnPress;

    // Presses so far (each pointer down while interactable).
    int pressCount() const { return pressCount_; }
    // Presses it as a pointer would, from code; false when not interactable.
    bool Press();

    void OnPointerDown(const engine::UiPointerData& data) override;

private:
    int pressCount_ = 0;
};

}  // namespace game
