#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to the share of the
// change applied. The formulas are Robert Penner's, with his usual constants (overshoot
// 1.70158 for Back, period 0.3 for Elastic, 0.45 for InOutElastic). Every curve is exactly 0 at
// 0 and exactly 1 at 1; Back and Elastic leave the 0..1 range in between.
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased value of progress t; t is clamped to 0..1 first.
float EaseValue(Ease ease, float t);

// The ease's name as written in code ("OutQuad"), for logs and content files.
const char* EaseName(Ease ease);
// The ease named so (exact spelling); false when there is none.
bool EaseFromName(std::string_view name, Ease& out);

}  // namespace engine
