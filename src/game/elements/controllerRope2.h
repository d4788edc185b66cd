#pragma once
// The own-state pressure button, with an optional hold timer. Pressed, it slides `Rope` to
// `pos2` (and `Rope_2` to `pos2_2`) and its knob down, at 1 unit a second; the press sounds
// "pushbutton" as the shared button's does.
//
// Without `deNut`, released, the gates go back to `pos1` / `pos1_2`. With `deNut` (the hold
// timer), pressing fills the bar `timeSlider` to `timeOpen`; released, the bar runs down in
// real time (one step a frame, each taking effect the frame after the release it was started
// in) and once it is empty `Rope` returns at 1 unit a second, while `Rope_2` stays where it is.
// Pressed again before the bar runs out, the gate never moves back and the bar refills.
//
// The bar is drawn over the button in the world: `timeSlider.fill` is scaled across to the
// remaining share of the time, and `deNut` (which carries the bar) shows only while there is
// time left.
#include "engine/scene/Object.h"
#include "game/elements/PressButton.h"

namespace game {

// A bar showing value out of maxValue: `fill` (pivot at its left end) is scaled in x to the share.
struct TimeSlider {
    engine::Ref<engine::GameObject> fill;
    float maxValue = 1.0f;
    float value = 0.0f;

    void Show() const;
};

class controllerRope2 : public OwnStateButton {
public:
    engine::Ref<engine::GameObject> Rope, pos1, pos2;
    engine::Ref<engine::GameObject> Rope_2, pos1_2, pos2_2;
    engine::Ref<engine::GameObject> deNut;
    TimeSlider timeSlider;
    float timeOpen = 3.0f;
    float t = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    // The step the timer takes one frame after a released frame.
    void TimerStep();
    void ShowBar();

    int pendingSteps_ = 0;
};

}  // namespace game
