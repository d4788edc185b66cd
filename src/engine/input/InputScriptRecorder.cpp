/*
 * Builds an InputScript from a live run. The tap, an input source kept last in the world's list,
 * notes the combined values while a frame polls; RecordFrame must follow that poll, and turns the
 * values into ranges that grow while nothing changes. Finish returns a copy with the open ranges
 * closed, so recording can go on afterwards.
 */
#include "engine/input/InputScriptRecorder.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace engine {

InputScriptRecorder::InputScriptRecorder(World& world)
    : world_(world), tap_(std::make_unique<Tap>(*this)) {
    script_.source = "<recording>";
    world_.input().AddSource(tap_.get());
}

InputScriptRecorder::~InputScriptRecorder() {
    world_.input().RemoveSource(tap_.get());
}

// Only reads the frame and adds nothing to it, so recording leaves the game's input as it was.
void InputScriptRecorder::Tap::Poll(InputFrame& frame) {
    for (const std::string& name : owner_.axes)
        owner_.polledAxes_[name] = frame.axis(name);
    for (const std::string& name : owner_.buttons)
        owner_.polledButtons_[name] = frame.pressed(name);
}

// Keeps one open range per name and closes it when the value changes or is let go. If an axis
// holds 1 on frames 3 to 5 and -1 on frame 6, this stores 1 for 3..5 and opens a new range at 6.
void InputScriptRecorder::Extend(std::map<std::string, Open>& open, const std::string& name,
                                 float value, bool held, bool button) {
    auto it = open.find(name);
    if (it != open.end() && held && it->second.value == value) return;  // goes on
    if (it != open.end()) {
        if (button)
            script_.buttons.push_back({name, it->second.first, frame_ - 1});
        else
            script_.axes.push_back({name, it->second.value, it->second.first, frame_ - 1});
        open.erase(it);
    }
    if (held) open[name] = {value, frame_};
}

void InputScriptRecorder::RecordFrame(double realDeltaSeconds) {
    frame_++;
    for (const std::string& name : axes) {
        float v = polledAxes_[name];
        Extend(openAxes_, name, v, v != 0.0f, false);
    }
    for (const std::string& name : buttons) {
        bool held = polledButtons_[name];
        Extend(openButtons_, name, 1.0f, held, true);
    }
    // Without clearing, a frame that was not polled would repeat old values; now it reads as
    // released.
    polledAxes_.clear();
    polledButtons_.clear();
    // Stay the last source, so that every other source has contributed when this one reads.
    world_.input().RemoveSource(tap_.get());
    world_.input().AddSource(tap_.get());
    if (timeOpen_ && time_.seconds == realDeltaSeconds) {
        time_.last = frame_;
    } else {
        if (timeOpen_) script_.frameTimes.push_back(time_);
        time_ = {frame_, frame_, realDeltaSeconds};
        timeOpen_ = true;
    }
}

// The click belongs before the next frame, as the player makes clicks before running theirs: after
// 10 frames it is stored for 11.
void InputScriptRecorder::RecordClick(std::string objectName) {
    script_.clicks.push_back({frame_ + 1, std::move(objectName)});
}

InputScript InputScriptRecorder::Finish() const {
    InputScript out = script_;
    for (const auto& [name, o] : openAxes_)
        out.axes.push_back({name, o.value, o.first, frame_});
    for (const auto& [name, o] : openButtons_)
        out.buttons.push_back({name, o.first, frame_});
    if (timeOpen_) out.frameTimes.push_back(time_);
    out.frames = frame_;
    // A click after the last frame gets one more frame to run before (at the last step).
    if (!out.clicks.empty() && out.clicks.back().frame > frame_) {
        // With 10 frames and a click on 11, the length becomes 11 and the last time range is
        // stretched to cover it.
        out.frames = frame_ + 1;
        if (!out.frameTimes.empty() && out.frameTimes.back().last == frame_)
            out.frameTimes.back().last = frame_ + 1;
    }
    return out;
}

}  // namespace engine
