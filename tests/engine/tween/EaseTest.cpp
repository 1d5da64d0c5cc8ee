// Easing curves: fixed ends for every curve, known values in between.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

// Feeds fixed inputs to EvaluateEase and compares the results: the ends 0 and 1 for the whole enum
// range, then known points of single curves. The loop needs the enum values from Linear to
// InOutBounce to follow each other without gaps, and it does not reach a curve added after
// InOutBounce.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f);
    }
}

TEST(Ease, KnownValuesInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75. Back and elastic curves overshoot, so expected
    // values below 0 or above 1 are intended.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},          {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutCubic, 0.5f, 0.5f},      {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.5f, 0.5f},      {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutCirc, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
    EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad);
}
