/*
 * Builds the time line of a sequence, then plays it by seeking its items. Placing is open only
 * until the owner starts, and each placement writes the new length to owner_.duration. Apply()
 * compares the new position with previous_ to pick the direction and the items touched by the
 * step, so whatever restarts the line must reset previous_ as well.
 */
#include "engine/tween/SequenceDriver.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/tween/TweenState.h"

namespace engine::detail {

bool SequenceDriver::PlaceTween(const std::shared_ptr<TweenState>& tween, double at) {
    if (!tween) {
        Log::Error("Sequence: the tween to place has already ended");
        return false;
    }
    if (owner_.started || owner_.time > 0.0) {
        Log::Error("Sequence: tweens can only be placed before the sequence starts playing");
        return false;
    }
    if (tween.get() == &owner_) {
        Log::Error("Sequence: a sequence cannot be placed inside itself");
        return false;
    }
    // Walks up the enclosing sequences to prevent a cycle: with B placed in A, placing A in B is
    // refused.
    for (TweenState* p = owner_.parent; p; p = p->parent)
        if (p == tween.get()) {
            Log::Error("Sequence: a sequence cannot be placed inside one of its own items");
            return false;
        }
    if (tween->dead()) {
        Log::Error("Sequence: the tween to place has already ended");
        return false;
    }
    if (tween->parent) {
        Log::Error("Sequence: the tween to place is already in a sequence");
        return false;
    }
    if (tween->started || tween->time > 0.0) {
        Log::Error(
            "Sequence: the tween to place is already playing; place tweens right after making "
            "them");
        return false;
    }
    if (tween->infinite()) {
        Log::Error("Sequence: a tween with endless loops cannot be placed in a sequence");
        return false;
    }
    tween->parent = &owner_;  // from now on the manager leaves it to the sequence
    at = std::max(0.0, at);
    Item item;
    item.tween = tween;
    item.start = at;
    // The end is fixed here, so a delay or loop count set on the tween later does not move it.
    item.end = at + tween->span();
    items_.push_back(std::move(item));
    lastStart_ = at;
    // An inserted tween may end before the line does: with length 2, a span of 1 placed at 0.5
    // ends at 1.5 and the length stays 2.
    length_ = std::max(length_, items_.back().end);
    owner_.duration = length_;
    return true;
}

void SequenceDriver::PlaceCallback(std::function<void()> callback, double at) {
    if (owner_.started || owner_.time > 0.0) {
        Log::Error("Sequence: callbacks can only be placed before the sequence starts playing");
        return;
    }
    Item item;
    item.callback = std::move(callback);
    at = std::max(0.0, at);
    // A callback takes no time and leaves lastStart_ alone, so a later Join still lines up with
    // the item before it.
    item.start = item.end = at;
    items_.push_back(std::move(item));
    length_ = std::max(length_, at);
    owner_.duration = length_;
}

void SequenceDriver::ExtendTo(double end) {
    if (owner_.started || owner_.time > 0.0) {
        Log::Error("Sequence: intervals can only be placed before the sequence starts playing");
        return;
    }
    // Must be read before length_ grows: it marks where the interval begins.
    lastStart_ = length_;
    length_ = std::max(length_, end);
    owner_.duration = length_;
}

void SequenceDriver::Apply(float eased) {
    // The clamp keeps an overshooting ease from leaving the time line.
    const double now = std::clamp(static_cast<double>(eased) * length_, 0.0, length_);
    const double before = previous_;
    previous_ = now;
    if (now >= before) {
        // Index loop: items are fixed once playing, but a callback may kill the sequence.
        for (size_t i = 0; i < items_.size() && !owner_.dead(); i++) {
            Item& item = items_[i];
            if (item.callback) {
                // The window excludes its start and includes its end, so a callback on a step's
                // boundary runs once. For a step from 0.4 to 0.6, one at 0.6 runs and one at 0.4
                // does not.
                if (before < item.start && item.start <= now) {
                    std::function<void()> call = item.callback;
                    call();
                }
            } else if (item.end > before && item.start <= now) {
                item.tween->SeekForward(now - item.start);
            }
        }
    } else {
        for (size_t i = items_.size(); i-- > 0 && !owner_.dead();) {
            Item& item = items_[i];
            // The seek time is negative when the step passes the item's start: start 1 and now 0.8
            // give -0.2.
            if (item.tween && item.start <= before && item.end >= now)
                item.tween->SeekBackward(now - item.start);
        }
    }
}

void SequenceDriver::RewindAll() {
    for (size_t i = items_.size(); i-- > 0;)
        if (items_[i].tween) items_[i].tween->SeekBackward(0.0);
    // Below every item's start, so the next Apply() counts as forward and reaches callbacks at 0.
    previous_ = -1.0;
}

void SequenceDriver::BeginLoop(bool restart) {
    if (restart) {
        RewindAll();
    } else if (previous_ <= 0.0) {
        previous_ = -1.0;  // forward again from the very start: callbacks at 0 run again
    }
}

// The inherited Apply(0) would leave previous_ at 0, and callbacks at 0 would not run again.
void SequenceDriver::Rewind() {
    RewindAll();
}

}  // namespace engine::detail
