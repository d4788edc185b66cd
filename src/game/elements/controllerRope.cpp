/*
 * Moves one or two gates between their marker pairs, choosing the direction anew each frame from
 * ReadPressed, so a release halfway turns the gates back from where they are.
 */
#include "game/elements/controllerRope.h"

#include "engine/scene/GameObject.h"
#include "game/elements/Slide.h"

namespace game {

void SharedGateButton::Awake() {
    PressButton::Awake();
    DetachMarker(pos1);
    DetachMarker(pos2);
    if (pos1_2) {
        DetachMarker(pos1_2);
        DetachMarker(pos2_2);
    }
}

void SharedGateButton::Update() {
    const bool pressed = ReadPressed();
    if (pressed) {
        // Asked before the slide, while the gate still stands where the last frame left it.
        if (Sounds()) PressSound(Rope.get(), pos2.get());
        Slide(Rope.get(), pos2.get());
        Slide(Rope2.get(), pos2_2.get());
    } else {
        Slide(Rope.get(), pos1.get());
        Slide(Rope2.get(), pos1_2.get());
    }
    SlideKnob(pressed);
}

}  // namespace game
