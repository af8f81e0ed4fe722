#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

// The label is printed on failure, since the generated test names carry just an index.
struct CurveCase {
    const char* label;
    std::vector<Keyframe> keys;
    float time;
    float expected;
};

class AnimationCurveEvaluate : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveEvaluate, MatchesHermiteAndClamps) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(AnimationCurve(c.keys).Evaluate(c.time), c.expected, 1e-5f) << c.label;
}

const std::vector<Keyframe> kLine = {{0.0f, 0.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 1.0f}};
const std::vector<Keyframe> kFlat = {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
const std::vector<Keyframe> kThree = {{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 5.0f, 3.0f, -3.0f}, {3.0f, -2.0f, 0.0f, 0.0f}};
// Leaves 0 with slope 2 and arrives at 0 flat: h10(s) * 2 = 2 (s^3 - 2 s^2 + s).
const std::vector<Keyframe> kBump = {{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
// Given out of order; sorted on construction.
const std::vector<Keyframe> kUnsorted = {{2.0f, 2.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
// NaN fails ordinary comparisons, so it slips past plain before-first and after-last range tests.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Table, AnimationCurveEvaluate,
                         ::testing::Values(CurveCase{"empty", {}, 0.3f, 0.0f},
                                           CurveCase{"single key before", {{0.5f, 3.0f, 1.0f, 1.0f}}, -1.0f, 3.0f},
                                           CurveCase{"single key after", {{0.5f, 3.0f, 1.0f, 1.0f}}, 7.0f, 3.0f},
                                           CurveCase{"line at first key", kLine, 0.0f, 0.0f},
                                           CurveCase{"line between", kLine, 0.5f, 0.5f},
                                           CurveCase{"line between 2", kLine, 1.5f, 1.5f},
                                           CurveCase{"line at last key", kLine, 2.0f, 2.0f},
                                           CurveCase{"line before range clamps", kLine, -1.0f, 0.0f},
                                           CurveCase{"line after range clamps", kLine, 3.0f, 2.0f},
                                           CurveCase{"flat tangents midpoint", kFlat, 0.5f, 0.5f},
                                           CurveCase{"flat tangents quarter", kFlat, 0.25f, 0.15625f},
                                           CurveCase{"three keys at middle key", kThree, 1.0f, 5.0f},
                                           CurveCase{"three keys at last key", kThree, 3.0f, -2.0f},
                                           CurveCase{"three keys second segment", kThree, 2.0f,
                                                     // s = 0.5, span 2: 0.5*5 + 0.125*2*(-3) + 0.5*(-2) + (-0.125)*2*0
                                                     2.5f - 0.75f - 1.0f},
                                           CurveCase{"out tangent shapes the bump", kBump, 0.5f, 0.25f},
                                           CurveCase{"unsorted keys", kUnsorted, 0.5f, 0.5f},
                                           CurveCase{"NaN time gives first value", kThree, kNaN, 1.0f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(AnimationCurveHelpers, LinearEaseAndAddKey) {
    const AnimationCurve linear = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    // The slope is (20 - 10) / (3 - 1) = 5, so one unit past the first key gives 15.
    EXPECT_NEAR(linear.Evaluate(2.0f), 15.0f, 1e-4f);
    EXPECT_NEAR(linear.Evaluate(2.5f), 17.5f, 1e-4f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // A curve with flat ends reaches 0.028 here, below the straight line, and mirrors that near 1.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(4.0f).Evaluate(-100.0f), 4.0f);

    AnimationCurve curve;
    curve.AddKey({1.0f, 1.0f, 0.0f, 0.0f});
    curve.AddKey({0.0f, 0.0f, 0.0f, 0.0f});
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve.Keys().front().time, 0.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
}

TEST(AnimationCurveHelpers, SmoothLoopMatchesValueAndSlopeAtTheSeam) {
    const AnimationCurve loop = AnimationCurve::SmoothLoop({{0.0f, 1.0f}, {0.3f, 4.0f}, {0.6f, -1.0f}});
    const float e = 1e-3f;
    // The last key is at 0.6, so the helper has to close the loop at 1 itself.
    EXPECT_NEAR(loop.Evaluate(0.0f), loop.Evaluate(1.0f), 1e-6f);
    // One-sided differences are needed because samples outside 0 to 1 may be clamped; their error
    // explains the loose 0.1 tolerance below.
    const float slopeStart = (loop.Evaluate(e) - loop.Evaluate(0.0f)) / e;
    const float slopeEnd = (loop.Evaluate(1.0f) - loop.Evaluate(1.0f - e)) / e;
    EXPECT_NEAR(slopeStart, slopeEnd, 0.1f);
    EXPECT_NEAR(loop.Evaluate(0.3f), 4.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
