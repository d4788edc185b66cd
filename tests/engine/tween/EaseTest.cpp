/*
 * Checks the easing curves against known values, then checks their end points, their clamping and
 * the round trip between curve and name.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(EaseTest, KnownValuesOfTheStandardCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Many values follow from each other. Out mirrors In: OutQuad at 0.5 is 1 - 0.25 = 0.75. Back
    // and Elastic leave the 0 to 1 range on purpose, and the two OutBounce samples lie on
    // different arcs.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},          {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},      {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.29289322f},     {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f}, {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::OutCirc, 0.5f, 0.86602540f},    {Ease::InOutCirc, 0.25f, 0.06698730f},
        {Ease::InBack, 0.5f, -0.0876975f},     {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},   {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::OutBounce, 0.5f, 0.765625f},    {Ease::OutBounce, 0.2f, 0.3025f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    // Relies on the enum values being contiguous from Linear to InOutBounce; a curve added after
    // InOutBounce would not be covered.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); i++) {
        auto e = static_cast<Ease>(i);
        // The ends are compared exactly, with no tolerance, so a rounding error in a curve's
        // formula fails here.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 2.0f), 1.0f) << EaseName(e);
        Ease back;
        // ASSERT, because back has no value to compare if the lookup fails.
        ASSERT_TRUE(EaseFromName(EaseName(e), back));
        EXPECT_EQ(back, e);
    }
    Ease unused;
    // Name lookup is case-sensitive.
    EXPECT_FALSE(EaseFromName("outquad", unused));
}

}  // namespace
}  // namespace engine
