#pragma once
// The pass of a looped clip that a time falls in: time / duration, rounded down. The quotient
// of a tiny duration or a huge time (a duration of 1e-30 s, a speed of 1e38) is beyond any
// integer; it is capped at kMaxLoopPass, so the callers' limit on passes per frame (the last
// 1000) still applies and no conversion overflows.
#include <cmath>

namespace engine {

inline constexpr long long kMaxLoopPass = 1'000'000'000'000'000'000;

inline long long LoopPass(float time, float duration) {
    const double pass = std::floor(static_cast<double>(time) / duration);
    if (!(pass < static_cast<double>(kMaxLoopPass))) return kMaxLoopPass;  // also NaN
    return pass > 0 ? static_cast<long long>(pass) : 0;
}

}  // namespace engine
