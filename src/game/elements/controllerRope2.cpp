/*
 * Drives the gates of a button that keeps its own state, and the countdown bar that may delay
 * their return. Update reads the press, moves the gates or queues a timer step, and runs the steps
 * queued a frame earlier. ShowBar comes last, so the bar shows the final value of the frame.
 */
#include "game/elements/controllerRope2.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/elements/Slide.h"

namespace game {

void TimeSlider::Show() const {
    if (!fill) return;
    // A maxValue of zero would divide by zero, so it counts as empty; 1.5 out of 3 gives a share
    // of 0.5.
    const float share = maxValue > 0.0f ? std::clamp(value / maxValue, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 scale = fill->transform().localScale();
    fill->transform().SetLocalScale({share, scale.y});
}

void controllerRope2::Awake() {
    OwnStateButton::Awake();
    DetachMarker(pos1);
    DetachMarker(pos2);
    if (Rope_2) {
        DetachMarker(pos1_2);
        DetachMarker(pos2_2);
    }
    t = 0.0f;
    timeSlider.value = 0.0f;
    ShowBar();
}

void controllerRope2::Update() {
    // The steps started in earlier frames run after this frame's own work, as a routine
    // resumed the next frame does.
    const int due = std::exchange(pendingSteps_, 0);
    const bool pressed = ReadPressed();
    if (pressed) {
        PressSound(Rope.get(), pos2.get());
        Slide(Rope.get(), pos2.get());
        Slide(Rope_2.get(), pos2_2.get());
        if (deNut) {
            t = timeOpen;
            timeSlider.maxValue = timeOpen;
            timeSlider.value = t;
        }
    } else if (!deNut) {
        Slide(Rope.get(), pos1.get());
        Slide(Rope_2.get(), pos1_2.get());
    } else {
        pendingSteps_++;
    }
    SlideKnob(pressed);
    // Only steps taken out at the top run here; one queued in this frame waits for the next.
    for (int i = 0; i < due; i++)
        TimerStep();
    ShowBar();
}

void controllerRope2::TimerStep() {
    t -= engine::Time::deltaTime();
    timeSlider.value = t;
    if (t < 0.0f) {
        // Back at zero, the next step goes negative again, so each further released frame slides
        // Rope a little more.
        t = 0.0f;
        timeSlider.value = 0.0f;
        Slide(Rope.get(), pos1.get());
    }
}

void controllerRope2::ShowBar() {
    timeSlider.Show();
    if (deNut) deNut->SetActive(timeSlider.value > 0.0f);
}

}  // namespace game
