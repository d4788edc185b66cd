#pragma once
// A sequence: tweens, pauses and callbacks on one time line, played as one tween (it has its
// own delay, loops, ease — Linear by default —, time mode and callbacks).
//
//     Tweens::Sequence()
//         .Append(Tweens::Scale(t, 1.2f, 0.1f))
//         .Append(Tweens::Scale(t, 1.0f, 0.1f))
//         .AppendInterval(0.5f)
//         .AppendCallback([this] { ShowPrize(); })
//         .SetLoops(-1);
//
// Place tweens right after making them: a tween that has started, is in another sequence or
// has endless loops is refused with an error line. A placed tween's own delay and loops count
// in its length; its time mode and Pause state are the sequence's. Items are placed only
// before the sequence starts playing. Kill(target) does not reach tweens inside a sequence
// (kill the sequence, or give it the target with SetTarget); an item whose target is destroyed
// ends quietly while the rest of the sequence plays on.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public BasicTween<Sequence> {
public:
    using BasicTween<Sequence>::BasicTween;

    // After everything placed so far.
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence);
    // At the same time as the last tween appended, joined or inserted.
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence);
    // At an absolute time of the sequence.
    Sequence& Insert(float atSeconds, const Tween& tween);
    // A pause after everything placed so far.
    Sequence& AppendInterval(float seconds);
    // A call after everything placed so far, or at an absolute time.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // The length of the time line placed so far (one loop).
    float length() const;

    operator Tween() const { return Tween(state_); }  // NOLINT: a sequence is a tween

private:
    Sequence& Place(const std::shared_ptr<detail::TweenState>& item, bool join, double at);
};

}  // namespace engine
