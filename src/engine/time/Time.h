#pragma once
// Game time, read as Time::deltaTime() and friends from anywhere on the main thread.
//
// Each frame the frame loop advances the clock: unscaledDeltaTime is the real frame time
// (capped at maximumDeltaTime so a stall does not explode the simulation), deltaTime is that
// times timeScale. During a fixed step, deltaTime() answers fixedDeltaTime and time() answers
// the fixed-step time, so physics code reads the step it is in. At time scale 0 no fixed step
// runs and game-time waits stand still; unscaled time and real-time waits go on.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0.0;          // scaled seconds since the world started
    double unscaledTime = 0.0;  // real seconds since the world started
    double fixedTime = 0.0;     // scaled time of the last fixed step
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static double fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are treated as 0
    static std::int64_t frameCount();
    static bool inFixedStep();

    // The world whose clock the statics read. Bound by the World on construction.
    static void Bind(TimeState* state) { state_ = state; }
    static TimeState* bound() { return state_; }

private:
    static TimeState& S();
    static inline TimeState* state_ = nullptr;
};

}  // namespace engine
