#pragma once
// An input source driven by a script of frame ranges: tests, replays and the headless demo use
// it to press buttons and hold axes on exact frames. Frames are the world's frame numbers
// (Time::frameCount(), 1 for the first frame that runs).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"

namespace engine {

class ScriptedInput : public InputSource {
public:
    // Holds the axis at value on frames first..last (inclusive).
    ScriptedInput& Axis(std::string name, float value, std::int64_t first, std::int64_t last);
    // Holds the button on frames first..last (inclusive); a one-frame press is first == last.
    ScriptedInput& Press(std::string name, std::int64_t first, std::int64_t last);
    ScriptedInput& Press(std::string name, std::int64_t frame) {
        return Press(std::move(name), frame, frame);
    }
    void Clear() { steps_.clear(); }
    // The last frame the script does anything on (0 when empty).
    std::int64_t lastFrame() const;

    void Poll(InputFrame& frame) override;
    void ReleaseAll() override { releasedAt_ = currentFrame_; }

private:
    struct Step {
        std::string name;
        float value;  // axes; buttons use 1
        bool button;
        std::int64_t first, last;
    };
    std::vector<Step> steps_;
    std::int64_t currentFrame_ = 0;
    std::int64_t releasedAt_ = -1;  // a release lets go of what is held on that frame
};

}  // namespace engine
