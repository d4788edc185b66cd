#pragma once
// What a tween changes. The tween core owns the timing (delay, loops, ease, callbacks) and
// hands its driver the eased progress of the current loop; the driver turns that into a value.
// ValueDriver<T> covers every "from a start value to an end value" tween (float, glm::vec2,
// glm::vec4 colours); the transform jump and sequences bring their own drivers.
#include <functional>
#include <utility>

namespace engine {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Once, when the tween first starts (after its delay): read start values. With relative,
    // the end value given is an offset from the start value.
    virtual void Capture(bool relative) { (void)relative; }
    // Applies the eased progress of the current loop: 0 is the start value, 1 the end value
    // (overshooting eases go beyond both).
    virtual void Apply(float eased) = 0;
    // A new loop begins; restart is true for restart loops (back to the start), false for
    // yoyo loops (the direction turns).
    virtual void BeginLoop(bool restart) { (void)restart; }
    // Back to the start, as Restart() asks.
    virtual void Rewind() { Apply(0.0f); }
};

// No value: delayed calls and placeholders.
class NullDriver : public TweenDriver {
public:
    void Apply(float) override {}
};

// From a start value to an end value through a setter. With a getter, the start value is read
// when the tween starts; without one, the given start value is used.
template <class T>
class ValueDriver : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T to)
        : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}
    ValueDriver(std::function<void(T)> setter, T from, T to)
        : setter_(std::move(setter)), from_(from), to_(to) {}

    void Capture(bool relative) override {
        if (getter_) from_ = getter_();
        if (relative) to_ = from_ + to_;
    }
    void Apply(float eased) override {
        if (!setter_) return;
        // The end value exactly at the end, whatever the rounding of from + (to - from).
        if (eased == 1.0f)
            setter_(to_);
        else
            setter_(from_ + (to_ - from_) * eased);
    }

    const T& from() const { return from_; }
    const T& to() const { return to_; }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T from_{};
    T to_{};
};

}  // namespace engine
