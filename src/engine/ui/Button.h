#pragma once
// A push button. onPressDown fires when a pointer goes down on it; onClick when that pointer is
// released over it again (and no scroll view took it as a drag meanwhile). Neither fires while
// the button is not interactable. Press() clicks it from code (the back key, tests).
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<> onPressDown;

    // Invokes onClick when interactable; returns whether it did.
    bool Press();

    void OnPointerDown(const UiPointerData& data) override;
    void OnPointerClick(const UiPointerData& data) override;
};

}  // namespace engine
