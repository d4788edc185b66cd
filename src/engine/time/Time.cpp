/*
 * Everything goes through S(), which picks the bound TimeState, or one static default while none
 * is bound; Bind() does not carry over a scale set on that default.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

TimeState& Time::S() {
    static TimeState fallback;  // before any world exists (tools, early start-up)
    return state_ ? *state_ : fallback;
}

float Time::deltaTime() {
    return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime;
}
float Time::unscaledDeltaTime() {
    return S().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return S().fixedDeltaTime;
}
double Time::time() {
    return S().inFixedStep ? S().fixedTime : S().time;
}
double Time::unscaledTime() {
    return S().unscaledTime;
}
double Time::fixedTime() {
    return S().fixedTime;
}
float Time::timeScale() {
    return S().timeScale;
}
void Time::SetTimeScale(float scale) {
    // NaN also becomes 0: the test 0 < NaN is false, so std::max keeps its first argument.
    S().timeScale = std::max(0.0f, scale);
}
std::int64_t Time::frameCount() {
    return S().frameCount;
}
bool Time::inFixedStep() {
    return S().inFixedStep;
}

}  // namespace engine
