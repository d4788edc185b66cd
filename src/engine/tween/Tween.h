#pragma once
// Tween handles. A handle names a tween; it stays safe to use after the tween ended (every call
// on an ended tween does nothing, and IsActive() reads false). Settings chain:
//
//     Tweens::Move(transform(), {3, 0}, 0.5f)
//         .SetEase(Ease::OutQuad)
//         .SetDelay(0.2f)
//         .OnComplete([this] { Land(); });
//
// A tween is stepped by its world's TweenManager from the end of the frame in which it was
// made, so settings given right after making it apply from its first step. Defaults: ease
// OutQuad (Linear for sequences, jumps and delayed calls), no delay, one play, scaled time,
// absolute end value, killed when complete.
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

template <class Self>
class BasicTween {
public:
    BasicTween() = default;
    explicit BasicTween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    Self& SetEase(Ease ease) {
        if (auto s = live()) {
            s->ease = ease;
            s->customEase = nullptr;
        }
        return self();
    }
    // A curve of its own: progress 0..1 in, share of the change out.
    Self& SetEase(std::function<float(float)> curve) {
        if (auto s = live()) s->customEase = std::move(curve);
        return self();
    }
    // Seconds before the first loop starts (in the tween's own time: scaled or unscaled).
    Self& SetDelay(float seconds) {
        if (auto s = live()) s->delay = seconds > 0.0f ? seconds : 0.0;
        return self();
    }
    // How many times it plays (1 = once; -1 = forever) and how each repeat runs.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        if (auto s = live()) {
            s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
            s->loopType = type;
        }
        return self();
    }
    // Runs on real (unscaled) time: keeps going at time scale 0.
    Self& SetUnscaled(bool unscaled = true) {
        if (auto s = live()) s->unscaled = unscaled;
        return self();
    }
    // The end value is an offset from the start value (read when the tween starts).
    Self& SetRelative(bool relative = true) {
        if (auto s = live())
            if (!s->captured) s->relative = relative;
        return self();
    }
    // With false the tween stays after completing, so Restart() can play it again; it is still
    // killed with its target.
    Self& SetAutoKill(bool autoKill) {
        if (auto s = live()) s->autoKill = autoKill;
        return self();
    }
    // The identity Kill(target) and IsTweening(target) look for (shortcuts set it already).
    Self& SetTarget(TweenTarget target) {
        if (auto s = live()) s->target = std::move(target);
        return self();
    }

    // When the delay is over and it starts playing (again after Restart).
    Self& OnStart(std::function<void()> fn) {
        if (auto s = live()) s->onStart = std::move(fn);
        return self();
    }
    // After every step that changed the value.
    Self& OnUpdate(std::function<void()> fn) {
        if (auto s = live()) s->onUpdate = std::move(fn);
        return self();
    }
    // At the end of every loop.
    Self& OnStepComplete(std::function<void()> fn) {
        if (auto s = live()) s->onStepComplete = std::move(fn);
        return self();
    }
    // Once, when the last loop ends (never for endless loops, never for a killed tween).
    Self& OnComplete(std::function<void()> fn) {
        if (auto s = live()) s->onComplete = std::move(fn);
        return self();
    }

    Self& Pause() {
        if (auto s = live()) s->paused = true;
        return self();
    }
    Self& Play() {
        if (auto s = live()) s->paused = false;
        return self();
    }
    // Back to its start (the delay runs again) and playing. A tween that has been killed (by
    // default, one that completed) cannot restart: use SetAutoKill(false) for that.
    Self& Restart() {
        if (auto s = live()) s->Restart();
        return self();
    }
    // To the end at once: end value, OnComplete. Nothing for endless loops.
    void Complete() {
        if (auto s = live()) s->Complete();
    }
    // Ends it; with complete it is sent to its end first (OnComplete runs).
    void Kill(bool complete = false) {
        if (auto s = live()) s->Kill(complete);
    }

    // Not killed and its target still there.
    bool IsActive() const {
        auto s = state_.lock();
        return s && !s->dead();
    }
    bool IsPlaying() const {
        auto s = state_.lock();
        return s && s->playing();
    }
    bool IsComplete() const {
        auto s = state_.lock();
        return s && s->complete;
    }
    // Seconds played, delay included.
    float Elapsed() const {
        auto s = state_.lock();
        return s ? static_cast<float>(s->time) : 0.0f;
    }
    // Seconds of one loop.
    float Duration() const {
        auto s = state_.lock();
        return s ? static_cast<float>(s->duration) : 0.0f;
    }
    explicit operator bool() const { return IsActive(); }

    // Engine internals (sequences, managers).
    std::shared_ptr<detail::TweenState> state() const { return state_.lock(); }

protected:
    std::shared_ptr<detail::TweenState> live() const {
        auto s = state_.lock();
        return s && !s->killed ? s : nullptr;
    }
    Self& self() { return static_cast<Self&>(*this); }

    std::weak_ptr<detail::TweenState> state_;
};

class Tween : public BasicTween<Tween> {
public:
    using BasicTween<Tween>::BasicTween;
};

}  // namespace engine
