#pragma once
// The driver of a sequence: tweens and callbacks placed on one time line. The sequence's own
// time (after its ease) positions every item; items are owned by the sequence and stepped by
// it, never by the manager.
//
// Playing forward, items are visited in the order they were placed and a callback runs when
// the time line passes its time. Playing backward (the backward half of a yoyo) items are
// visited in reverse and callbacks do not run. A new restart loop first puts every item back
// to its start, last item first.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenDriver.h"

namespace engine::detail {

class TweenState;

class SequenceDriver : public TweenDriver {
public:
    explicit SequenceDriver(TweenState& owner) : owner_(owner) {}

    // Places a tween at time `at`; false (with an error line) when it cannot be placed.
    bool PlaceTween(const std::shared_ptr<TweenState>& tween, double at);
    void PlaceCallback(std::function<void()> callback, double at);
    // Extends the time line to at least `end` (an interval).
    void ExtendTo(double end);

    double length() const { return length_; }
    double lastStart() const { return lastStart_; }

    void Apply(float eased) override;
    void BeginLoop(bool restart) override;
    void Rewind() override;

private:
    struct Item {
        std::shared_ptr<TweenState> tween;
        std::function<void()> callback;
        double start = 0.0;
        double end = 0.0;
    };
    void RewindAll();

    TweenState& owner_;
    std::vector<Item> items_;
    double length_ = 0.0;
    double lastStart_ = 0.0;
    double previous_ = -1.0;  // time line position of the last Apply; -1 before the start
};

}  // namespace engine::detail
