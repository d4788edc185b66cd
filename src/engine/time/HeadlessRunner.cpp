/*
 * Advances the world by a constant step per frame, whatever time really passes, and counts the
 * frames.
 */
#include "engine/time/HeadlessRunner.h"

#include <cmath>

#include "engine/scene/World.h"

namespace engine {

void HeadlessRunner::Step(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; i++) {
        world_.Frame(frameSeconds_);
        frames_++;
    }
}

bool HeadlessRunner::StepUntil(const std::function<bool()>& done, std::int64_t maxFrames) {
    for (std::int64_t i = 0; i < maxFrames; i++) {
        world_.Frame(frameSeconds_);
        frames_++;
        if (done()) return true;
    }
    return false;
}

// Rounds to the nearest whole frame: at 1/60 s, 0.02 s is 1.2 frames and runs one.
void HeadlessRunner::StepSeconds(double seconds) {
    Step(static_cast<std::int64_t>(std::llround(seconds / frameSeconds_)));
}

}  // namespace engine
