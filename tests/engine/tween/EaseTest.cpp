/*
 * Samples the easing curves through Evaluate and compares them with a hand-made table, with exact
 * end values and with each other. The table test covers the curves listed in kRows, while the
 * second test walks the enum by number and so needs no rows. EaseName labels a failure with the
 * curve that caused it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseRow {
    Ease ease;
    float at25, at50, at75;
};

// Reference values worked out by hand from the textbook curves.
const EaseRow kRows[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
    {Ease::InSine, 0.07612047f, 0.29289322f, 0.61731657f},
    {Ease::OutSine, 0.38268343f, 0.70710678f, 0.92387953f},
    {Ease::InOutSine, 0.14644661f, 0.5f, 0.85355339f},
    {Ease::OutBounce, 0.47265625f, 0.765625f, 0.97265625f},
    {Ease::InBounce, 0.02734375f, 0.234375f, 0.52734375f},
    {Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},
};

TEST(EaseTest, SamplePointsMatchTheStandardCurves) {
    for (const EaseRow& row : kRows) {
        SCOPED_TRACE(std::string(EaseName(row.ease)));
        EXPECT_EQ(Evaluate(row.ease, 0.0f), 0.0f);
        EXPECT_NEAR(Evaluate(row.ease, 0.25f), row.at25, 1e-5f);
        EXPECT_NEAR(Evaluate(row.ease, 0.5f), row.at50, 1e-5f);
        EXPECT_NEAR(Evaluate(row.ease, 0.75f), row.at75, 1e-5f);
        EXPECT_EQ(Evaluate(row.ease, 1.0f), 1.0f);
    }
}

TEST(EaseTest, EveryCurveMeetsItsEndsExactlyAndClampsOutsideThem) {
    // The walk casts 0 up to InOutBounce to Ease, so an enumerator placed after InOutBounce would
    // not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 2.0f), 1.0f);
        // NaN fails every ordered comparison, so an ordinary range check can let it through; it
        // has to come out as 0.
        EXPECT_EQ(Evaluate(e, std::nanf("")), 0.0f);
        // Just inside the ends the curve is continuous with them.
        EXPECT_NEAR(Evaluate(e, 1e-4f), 0.0f, 0.01f);
        EXPECT_NEAR(Evaluate(e, 1.0f - 1e-4f), 1.0f, 0.01f);
    }
}

TEST(EaseTest, BounceCurvesStayInsideTheRangeAndMirrorEachOther) {
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        const float in = Evaluate(Ease::InBounce, t);
        EXPECT_GE(in, 0.0f);
        EXPECT_LE(in, 1.0f);
        // At t = 0.25 this is 1 - OutBounce(0.75) = 1 - 0.97265625 = 0.02734375, the InBounce
        // entry in kRows.
        EXPECT_NEAR(in, 1.0f - Evaluate(Ease::OutBounce, 1.0f - t), 1e-6f);
    }
}

}  // namespace
