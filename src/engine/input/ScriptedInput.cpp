/*
 * Plays a list of axis and button steps, each active on an inclusive range of world frames. Poll
 * reads the frame number from Time and contributes the steps that cover it, so overlapping steps
 * all reach the frame.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

ScriptedInput& ScriptedInput::Axis(std::string name, float value, std::int64_t first,
                                   std::int64_t last) {
    steps_.push_back({std::move(name), value, false, first, last});
    return *this;
}

ScriptedInput& ScriptedInput::Press(std::string name, std::int64_t first, std::int64_t last) {
    steps_.push_back({std::move(name), 1.0f, true, first, last});
    return *this;
}

std::int64_t ScriptedInput::lastFrame() const {
    std::int64_t last = 0;
    for (const Step& s : steps_)
        last = std::max(last, s.last);
    return last;
}

void ScriptedInput::Poll(InputFrame& frame) {
    // ReleaseAll stamps releasedAt_ with this number. A release on frame 5 silences a step on 3..8
    // for frames 6..8, while a step starting on 6 still plays.
    currentFrame_ = Time::frameCount();
    for (const Step& s : steps_) {
        if (currentFrame_ < s.first || currentFrame_ > s.last) continue;
        // After a release the held control stays up until the script presses it anew.
        if (releasedAt_ >= s.first && releasedAt_ <= s.last) continue;
        if (s.button)
            frame.Press(s.name);
        else
            frame.Axis(s.name, s.value);
    }
}

}  // namespace engine
