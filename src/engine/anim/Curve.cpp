/*
 * Builds the curves that shape the change between two keys and evaluates them. The factories fix
 * the kind and its data, and Apply clamps the fraction and branches on that kind. A Bezier is
 * sampled once when built, so Apply needs just a binary search by x and a linear blend of y.
 */
#include "engine/anim/Curve.h"

#include <algorithm>

namespace engine {

Curve Curve::Stepped() {
    Curve c;
    c.kind_ = Kind::Stepped;
    return c;
}

Curve Curve::Bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve c;
    c.kind_ = Kind::Bezier;
    // Control point x values outside 0..1 would make time run backwards.
    cx1 = std::clamp(cx1, 0.0f, 1.0f);
    cx2 = std::clamp(cx2, 0.0f, 1.0f);
    for (int i = 0; i <= kSamples; ++i) {
        float u = static_cast<float>(i) / kSamples, v = 1.0f - u;
        float b1 = 3 * v * v * u, b2 = 3 * v * u * u, b3 = u * u * u;
        // The start point (0, 0) adds nothing, so its weight is left out. With control points
        // (0.42, 0) and (0.58, 1), sample 8 has u = 0.5 and lands on (0.5, 0.5).
        c.samples_[i] = {b1 * cx1 + b2 * cx2 + b3, b1 * cy1 + b2 * cy2 + b3};
    }
    return c;
}

Curve Curve::Eased(Ease ease) {
    Curve c;
    c.kind_ = Kind::Eased;
    c.ease_ = ease;
    return c;
}

float Curve::Apply(float p) const {
    p = std::clamp(p, 0.0f, 1.0f);
    switch (kind_) {
        case Kind::Linear:
            return p;
        case Kind::Stepped:
            return 0.0f;
        case Kind::Eased:
            return EaseValue(ease_, p);
        case Kind::Bezier: {
            // x grows with u (control x values are within 0..1), so the samples are sorted.
            auto it = std::lower_bound(samples_.begin(), samples_.end(), p,
                                       [](const glm::vec2& s, float x) { return s.x < x; });
            if (it == samples_.begin()) return samples_.front().y;
            if (it == samples_.end()) return samples_.back().y;
            const glm::vec2 a = *(it - 1), b = *it;
            float span = b.x - a.x;
            return span <= 0.0f ? b.y : a.y + (b.y - a.y) * (p - a.x) / span;
        }
    }
    return p;
}

}  // namespace engine
