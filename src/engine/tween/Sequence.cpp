/*
 * Resolves each chained call to a time on the line and hands it to the SequenceDriver behind the
 * handle. The placing calls go through live(), so they do nothing on a killed sequence but still
 * return it for chaining. Checks on the placed tween are left to the driver.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceDriver.h"

namespace engine {
namespace {

detail::SequenceDriver* DriverOf(const std::shared_ptr<detail::TweenState>& s) {
    return s ? dynamic_cast<detail::SequenceDriver*>(s->driver.get()) : nullptr;
}

}  // namespace

Sequence& Sequence::Place(const std::shared_ptr<detail::TweenState>& item, bool join, double at) {
    auto s = live();
    if (detail::SequenceDriver* d = DriverOf(s)) {
        // A negative time marks "no time given": Join takes the last start, Append the current
        // end.
        if (at < 0.0) at = join ? d->lastStart() : d->length();
        d->PlaceTween(item, at);
    }
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    return Place(tween.state(), false, -1.0);
}
Sequence& Sequence::Append(const Sequence& sequence) {
    return Place(sequence.state(), false, -1.0);
}
Sequence& Sequence::Join(const Tween& tween) {
    return Place(tween.state(), true, -1.0);
}
Sequence& Sequence::Join(const Sequence& sequence) {
    return Place(sequence.state(), true, -1.0);
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    // Clamping to 0 also keeps a negative time from being read as Place()'s marker.
    return Place(tween.state(), false, atSeconds > 0.0f ? atSeconds : 0.0);
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto s = live();
    if (detail::SequenceDriver* d = DriverOf(s))
        d->ExtendTo(d->length() + (seconds > 0.0f ? seconds : 0.0));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto s = live();
    if (detail::SequenceDriver* d = DriverOf(s)) d->PlaceCallback(std::move(callback), d->length());
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    auto s = live();
    if (detail::SequenceDriver* d = DriverOf(s))
        d->PlaceCallback(std::move(callback), atSeconds > 0.0f ? atSeconds : 0.0);
    return *this;
}

float Sequence::length() const {
    // Uses lock() rather than live(), so a killed sequence still answers while its state exists.
    auto s = state_.lock();
    detail::SequenceDriver* d = DriverOf(s);
    return d ? static_cast<float>(d->length()) : 0.0f;
}

}  // namespace engine
