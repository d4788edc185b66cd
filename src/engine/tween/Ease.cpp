/*
 * Turns tween progress into eased values and converts eases to and from their names. EaseValue()
 * settles both ends itself and passes only progress strictly between 0 and 1 to Evaluate(), which
 * works in double with one formula per curve. Both name lookups scan the same table, so a new ease
 * needs a case in the switch and a row in kNames. Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;
// An in-out curve halves the height of each part, which would halve the overshoot too. The factor
// 1.525 brings it back to about 0.1, the depth of InBack's dip near x = 0.42.
constexpr double kBackInOut = kBack * 1.525;
constexpr double kElastic = 2.0 * kPi / 3.0;       // period 0.3
constexpr double kElasticInOut = 2.0 * kPi / 4.5;  // period 0.45

// Four parabolas of the same steepness. n is d squared, so the first reaches 1 at x = 1/d, and the
// added constants make each later arc start and end at 1 too. Example: x = 0.5 falls in the second
// arc, becomes about -0.045 after the shift and gives 0.0156 + 0.75 = 0.7656.
double OutBounce(double x) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (x < 1.0 / d) return n * x * x;
    if (x < 2.0 / d) {
        x -= 1.5 / d;
        return n * x * x + 0.75;
    }
    if (x < 2.5 / d) {
        x -= 2.25 / d;
        return n * x * x + 0.9375;
    }
    x -= 2.625 / d;
    return n * x * x + 0.984375;
}

double Evaluate(Ease ease, double x) {
    switch (ease) {
        case Ease::Linear:
            return x;
        case Ease::InSine:
            return 1.0 - std::cos(x * kPi / 2.0);
        case Ease::OutSine:
            return std::sin(x * kPi / 2.0);
        case Ease::InOutSine:
            return -(std::cos(kPi * x) - 1.0) / 2.0;
        case Ease::InQuad:
            return x * x;
        case Ease::OutQuad:
            return 1.0 - (1.0 - x) * (1.0 - x);
        case Ease::InOutQuad:
            // The in-out power curves run the in shape at double speed and half height, then its
            // mirror image. Both halves give 0.5 at x = 0.5; here x = 0.25 gives 0.125 and x =
            // 0.75 gives 0.875.
            return x < 0.5 ? 2.0 * x * x : 1.0 - std::pow(-2.0 * x + 2.0, 2) / 2.0;
        case Ease::InCubic:
            return x * x * x;
        case Ease::OutCubic:
            return 1.0 - std::pow(1.0 - x, 3);
        case Ease::InOutCubic:
            return x < 0.5 ? 4.0 * x * x * x : 1.0 - std::pow(-2.0 * x + 2.0, 3) / 2.0;
        case Ease::InQuart:
            return std::pow(x, 4);
        case Ease::OutQuart:
            return 1.0 - std::pow(1.0 - x, 4);
        case Ease::InOutQuart:
            return x < 0.5 ? 8.0 * std::pow(x, 4) : 1.0 - std::pow(-2.0 * x + 2.0, 4) / 2.0;
        case Ease::InQuint:
            return std::pow(x, 5);
        case Ease::OutQuint:
            return 1.0 - std::pow(1.0 - x, 5);
        case Ease::InOutQuint:
            return x < 0.5 ? 16.0 * std::pow(x, 5) : 1.0 - std::pow(-2.0 * x + 2.0, 5) / 2.0;
        case Ease::InExpo:
            // At x = 0 this would be 2^-10, about 0.001, so the exact 0 comes from the early
            // return in EaseValue().
            return std::pow(2.0, 10.0 * x - 10.0);
        case Ease::OutExpo:
            return 1.0 - std::pow(2.0, -10.0 * x);
        case Ease::InOutExpo:
            return x < 0.5 ? std::pow(2.0, 20.0 * x - 10.0) / 2.0
                           : (2.0 - std::pow(2.0, -20.0 * x + 10.0)) / 2.0;
        case Ease::InCirc:
            // The root is real only while x stays within 1, which EaseValue() ensures before
            // calling.
            return 1.0 - std::sqrt(1.0 - x * x);
        case Ease::OutCirc:
            return std::sqrt(1.0 - (x - 1.0) * (x - 1.0));
        case Ease::InOutCirc:
            return x < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * x * x)) / 2.0
                           : (std::sqrt(1.0 - std::pow(-2.0 * x + 2.0, 2)) + 1.0) / 2.0;
        case Ease::InBack:
            return (kBack + 1.0) * x * x * x - kBack * x * x;
        case Ease::OutBack:
            return 1.0 + (kBack + 1.0) * std::pow(x - 1.0, 3) + kBack * std::pow(x - 1.0, 2);
        case Ease::InOutBack:
            return x < 0.5
                       ? (std::pow(2.0 * x, 2) * ((kBackInOut + 1.0) * 2.0 * x - kBackInOut)) / 2.0
                       : (std::pow(2.0 * x - 2.0, 2) *
                              ((kBackInOut + 1.0) * (2.0 * x - 2.0) + kBackInOut) +
                          2.0) /
                             2.0;
        case Ease::InElastic:
            // At x = 1 the sine's argument is -0.75 * kElastic = -pi/2, so the curve arrives at -1
            // * -1 = 1.
            return -std::pow(2.0, 10.0 * x - 10.0) * std::sin((10.0 * x - 10.75) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0, -10.0 * x) * std::sin((10.0 * x - 0.75) * kElastic) + 1.0;
        case Ease::InOutElastic:
            return x < 0.5 ? -(std::pow(2.0, 20.0 * x - 10.0) *
                               std::sin((20.0 * x - 11.125) * kElasticInOut)) /
                                 2.0
                           : (std::pow(2.0, -20.0 * x + 10.0) *
                              std::sin((20.0 * x - 11.125) * kElasticInOut)) /
                                     2.0 +
                                 1.0;
        case Ease::InBounce:
            // An in bounce is the out bounce turned round in both time and value.
            return 1.0 - OutBounce(1.0 - x);
        case Ease::OutBounce:
            return OutBounce(x);
        case Ease::InOutBounce:
            return x < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * x)) / 2.0
                           : (1.0 + OutBounce(2.0 * x - 1.0)) / 2.0;
    }
    // Reached only by a value that is none of the enumerators; it is treated as Linear.
    return x;
}

struct Named {
    Ease ease;
    const char* name;
};

constexpr Named kNames[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    return static_cast<float>(Evaluate(ease, static_cast<double>(t)));
}

const char* EaseName(Ease ease) {
    for (const Named& n : kNames)
        if (n.ease == ease) return n.name;
    return "Linear";
}

// out is written only on a match, so a caller can preset it with a default.
bool EaseFromName(std::string_view name, Ease& out) {
    for (const Named& n : kNames)
        if (name == n.name) {
            out = n.ease;
            return true;
        }
    return false;
}

}  // namespace engine
