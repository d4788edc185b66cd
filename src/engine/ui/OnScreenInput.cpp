/*
 * Gathers the state of the on-screen controls into one input frame. Poll empties the accumulator,
 * lets active controls add to it, then writes the totals out.
 */
#include "engine/ui/OnScreenInput.h"

#include <algorithm>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/OnScreenControl.h"

namespace engine {

void OnScreenHeld::AddAxis(const std::string& name, float value) {
    for (std::size_t i = 0; i < axisCount_; i++)
        if (axes_[i].first == name) {
            axes_[i].second += value;
            return;
        }
    // Clear resets the counts but keeps the slots, so the vector grows just when all existing
    // slots are in use.
    if (axisCount_ == axes_.size()) axes_.emplace_back();
    axes_[axisCount_].first.assign(name);  // reuses the slot's storage
    axes_[axisCount_++].second = value;
}

void OnScreenHeld::Hold(const std::string& name) {
    for (std::size_t i = 0; i < buttonCount_; i++)
        if (buttons_[i] == name) return;
    if (buttonCount_ == buttons_.size()) buttons_.emplace_back();
    buttons_[buttonCount_++].assign(name);
}

void OnScreenInput::Poll(InputFrame& frame) {
    held_.Clear();
    world_->ForEachOfType<OnScreenControl>([&](const OnScreenControl& c) {
        if (c.isActiveAndEnabled()) c.Contribute(held_);
    });
    // Clamping waits until all controls are summed: 1, 1 and -1 give 1, where clamping along the
    // way could give 0.
    held_.ForEachAxis(
        [&](const std::string& name, float v) { frame.Axis(name, std::clamp(v, -1.0f, 1.0f)); });
    held_.ForEachButton([&](const std::string& name) { frame.Press(name); });
}

void OnScreenInput::ReleaseAll() {
    for (const auto& o : world_->objects())
        for (OnScreenControl* c : o->GetComponents<OnScreenControl>())
            c->Release();
}

}  // namespace engine
