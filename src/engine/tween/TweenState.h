#pragma once
// The record behind a tween handle: its settings, where it is in time, and the stepping rules.
// Game code uses the handles (engine/tween/Tween.h); this is engine internals, shared by the
// manager, the handles and sequences.
//
// Stepping rules:
//   - The delay runs once, before the first loop; nothing is applied during it.
//   - Start values are read when the delay is over (not when the tween is made), so a tween
//     queued behind another one starts from where the first one left the target.
//   - Loops: a count of plays (1 = once; -1 = forever). Restart loops jump back to the start
//     value; yoyo loops play every other loop backwards (the curve mirrored in time).
//   - Time left over at the end of a loop carries into the next one, so loops keep their beat.
//   - At the end the exact end value is applied, then OnUpdate, OnStepComplete, OnComplete.
//   - A killed tween never runs a callback again; a tween whose target has been destroyed
//     ends quietly (no value, no callback).
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

namespace detail {

class TweenState {
public:
    TweenState(TweenTarget target, std::unique_ptr<TweenDriver> driver, double duration);
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    // --- settings ----------------------------------------------------------------------------
    TweenTarget target;
    std::unique_ptr<TweenDriver> driver;
    double duration = 0.0;  // one loop, seconds
    double delay = 0.0;
    int loops = 1;  // plays; negative: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> customEase;
    bool unscaled = false;
    bool relative = false;
    bool autoKill = true;
    bool paused = false;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;

    // --- where it is ---------------------------------------------------------------------------
    TweenState* parent = nullptr;  // the sequence that owns it, if any
    double time = 0.0;             // seconds since it began, delay included
    std::int64_t loop = 0;         // the loop being played
    bool started = false;          // past its delay
    bool captured = false;         // start values read
    bool complete = false;
    bool killed = false;

    bool infinite() const { return loops < 0; }
    // Delay plus every loop; infinity for endless loops.
    double span() const;
    // Killed, or its target is gone.
    bool dead() const { return killed || !target.alive(); }
    bool playing() const { return !dead() && !complete && !paused; }

    // Moves forward to time t (never back), running callbacks on the way.
    void SeekForward(double t);
    // Moves to an earlier time t without callbacks (sequences rewinding or playing backwards).
    void SeekBackward(double t);
    // Jumps to the end: end value, OnUpdate, OnStepComplete, OnComplete. Nothing for endless
    // loops, a complete or a dead tween.
    void Complete();
    // Ends it, optionally completing it first. A killed tween is gone for good.
    void Kill(bool completeFirst);
    // Back to the start value and time 0 (delay included), playing.
    void Restart();

private:
    void Evaluate(std::int64_t loopIndex, double fraction);
    void Finish();
    // Runs a callback; false when the tween died in it (killed, or its target destroyed).
    bool Call(const std::function<void()>& fn);
    bool CheckAlive();
    std::int64_t lastLoop() const { return infinite() ? 0 : loops - 1; }
};

}  // namespace detail
}  // namespace engine
