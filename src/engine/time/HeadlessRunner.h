#pragma once
// Steps a world headless at a fixed frame time (1/60 s unless told otherwise), so that a run is
// a pure function of its inputs, its seed and its clock. Tests, replays, benchmarks and the
// headless demo all run through it.
#include <cstdint>
#include <functional>

namespace engine {

class World;

class HeadlessRunner {
public:
    explicit HeadlessRunner(World& world, double frameSeconds = 1.0 / 60.0)
        : world_(world), frameSeconds_(frameSeconds) {}

    // Runs n frames.
    void Step(std::int64_t frames);
    // Runs frames until done() holds after a frame, at most maxFrames; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, std::int64_t maxFrames);
    // Runs the frames that make up the given game-independent (real) seconds.
    void StepSeconds(double seconds);

    double frameSeconds() const { return frameSeconds_; }
    std::int64_t framesRun() const { return frames_; }

private:
    World& world_;
    double frameSeconds_;
    std::int64_t frames_ = 0;
};

}  // namespace engine
