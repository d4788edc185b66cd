#pragma once
// How a keyed value moves from one key to the next: the share of the change applied at a
// fraction p (0..1) of the way between the two keys.
//
//   Linear   p
//   Stepped  0 until the next key (the value jumps at the next key's time)
//   Bezier   a cubic Bezier from (0, 0) to (1, 1) with control points (cx1, cy1), (cx2, cy2),
//            as in a curve editor; x is time, y is the share. Evaluated from 16 samples taken
//            when the key is loaded ("bezier-lite": cheap, within about 1% of the exact curve)
//   Eased    one of the engine's eases by name (see tween/Ease.h), e.g. "InOutQuad"
#include <array>

#include <glm/vec2.hpp>

#include "engine/tween/Ease.h"

namespace engine {

class Curve {
public:
    enum class Kind { Linear, Stepped, Bezier, Eased };

    static Curve Linear() { return Curve(); }
    static Curve Stepped();
    static Curve Bezier(float cx1, float cy1, float cx2, float cy2);
    static Curve Eased(Ease ease);

    Kind kind() const { return kind_; }
    // The share of the change at fraction p of the segment (p is clamped to 0..1).
    float Apply(float p) const;

private:
    static constexpr int kSamples = 16;
    Kind kind_ = Kind::Linear;
    Ease ease_ = Ease::Linear;
    std::array<glm::vec2, kSamples + 1> samples_{};  // Bezier points, x increasing
};

}  // namespace engine
