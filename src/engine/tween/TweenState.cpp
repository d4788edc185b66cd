/*
 * Turns a position in time into a value and callbacks. SeekForward waits out the delay, captures
 * the start values, plays out the loops crossed, then evaluates the current loop or hands over to
 * Finish. SeekBackward places the tween directly. Both reach the driver through Evaluate, which
 * eases the fraction first. A callback may kill the tween or destroy its target, so Call reports
 * whether it is still alive before any further step is taken.
 */
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {
// Loops crossed in one step beyond this are skipped without their OnStepComplete calls (an
// endless tween of a tiny duration after a long frame).
constexpr std::int64_t kMaxLoopsPerStep = 1000;
}  // namespace

TweenState::TweenState(TweenTarget t, std::unique_ptr<TweenDriver> d, double seconds)
    : target(std::move(t)), driver(d ? std::move(d) : std::make_unique<NullDriver>()) {
    // NaN, infinite and negative lengths become 0, which finishes on the first step past the
    // delay.
    duration = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

double TweenState::span() const {
    if (infinite()) return std::numeric_limits<double>::infinity();
    return delay + duration * static_cast<double>(std::max(loops, 1));
}

bool TweenState::CheckAlive() {
    if (killed) return false;
    if (!target.alive()) {
        killed = true;
        return false;
    }
    return true;
}

bool TweenState::Call(const std::function<void()>& fn) {
    if (fn) {
        std::function<void()> call = fn;  // the callback may replace itself
        call();
    }
    return CheckAlive();
}

void TweenState::Evaluate(std::int64_t loopIndex, double fraction) {
    double position = std::clamp(fraction, 0.0, 1.0);
    // Odd loops are mirrored before easing: fraction 0.25 of loop 1 eases 0.75, and its end eases
    // 0.
    if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) position = 1.0 - position;
    float p = static_cast<float>(position);
    float eased = customEase ? customEase(p) : EaseValue(ease, p);
    driver->Apply(eased);
}

void TweenState::SeekForward(double t) {
    if (!CheckAlive() || complete) return;
    time = std::max(time, t);
    if (!started) {
        if (time < delay) return;
        started = true;
        // captured survives Restart and SeekBackward, so a replay keeps the first start values
        // even when onStart runs again.
        if (!captured) {
            captured = true;
            driver->Capture(relative);
        }
        if (!Call(onStart)) return;
    }
    double elapsed = time - delay;
    // Testing for zero duration first keeps the division below valid; an endless tween of zero
    // duration therefore finishes after one play.
    if (duration <= 0.0 || (!infinite() && elapsed >= duration * std::max(loops, 1))) {
        Finish();
        return;
    }
    // With delay 1, duration 2 and time 6, elapsed is 5 and target is 2: loops 0 and 1 run to
    // their ends, then loop 2 is evaluated at (5 - 4) / 2 = 0.5.
    auto target = static_cast<std::int64_t>(std::floor(elapsed / duration));
    if (target - loop > kMaxLoopsPerStep) {
        // One loop is left to play: at duration 0.5 and elapsed 1000.5, target is 2001 and loop
        // becomes 2000, so onStepComplete runs once.
        loop = target - 1;
        driver->BeginLoop(loopType == LoopType::Restart);
    }
    while (loop < target) {
        Evaluate(loop, 1.0);
        if (!Call(onStepComplete)) return;
        loop++;
        driver->BeginLoop(loopType == LoopType::Restart);
    }
    Evaluate(loop, (elapsed - static_cast<double>(loop) * duration) / duration);
    Call(onUpdate);
}

void TweenState::Finish() {
    const std::int64_t last = lastLoop();
    while (loop < last) {
        Evaluate(loop, 1.0);
        if (!Call(onStepComplete)) return;
        loop++;
        driver->BeginLoop(loopType == LoopType::Restart);
    }
    Evaluate(last, 1.0);
    if (!Call(onUpdate)) return;
    if (!Call(onStepComplete)) return;
    complete = true;
    // Set before onComplete, so a Restart from that callback does nothing. A sequence's child
    // stays alive and can be played again.
    if (!parent && autoKill) killed = true;
    if (onComplete) {
        std::function<void()> call = onComplete;
        call();
    }
}

void TweenState::SeekBackward(double t) {
    if (!CheckAlive()) return;
    time = std::max(0.0, t);
    complete = false;
    if (!captured) return;
    if (time < delay) {
        started = false;
        loop = 0;
        Evaluate(0, 0.0);
        return;
    }
    started = true;
    double elapsed = time - delay;
    std::int64_t index =
        duration > 0.0 ? static_cast<std::int64_t>(std::floor(elapsed / duration)) : 0;
    double fraction =
        duration > 0.0 ? (elapsed - static_cast<double>(index) * duration) / duration : 1.0;
    // At the exact end the floor is one loop too far: duration 2, loops 3 and elapsed 6 give index
    // 3, corrected to loop 2 at fraction 1.
    if (!infinite() && index > lastLoop()) {
        index = lastLoop();
        fraction = 1.0;
    }
    loop = index;
    Evaluate(loop, fraction);
}

void TweenState::Complete() {
    if (!CheckAlive() || complete || infinite()) return;
    SeekForward(span());
}

void TweenState::Kill(bool completeFirst) {
    if (killed) return;
    if (completeFirst) Complete();
    killed = true;
}

void TweenState::Restart() {
    if (!CheckAlive()) return;
    time = 0.0;
    loop = 0;
    started = false;
    complete = false;
    paused = false;
    if (captured) driver->Rewind();
}

}  // namespace engine::detail
