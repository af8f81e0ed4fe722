#include "game/flow/Helper.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

struct ShortCase {
    double value;
    const char* expected;
};

class ShortViewDouble : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortViewDouble, FormatsAsShown) {
    EXPECT_EQ(Helper::ToShortView(GetParam().value), GetParam().expected) << "value " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ShortViewDouble,
    ::testing::Values(ShortCase{0.0, "0"}, ShortCase{-5.0, "-5"}, ShortCase{99999.6, "100000"},
                      ShortCase{100000.0, "100000"}, ShortCase{100000.4, "100.0k"},  // just above the threshold
                      ShortCase{123456.0, "123.5k"}, ShortCase{100250.0, "100.3k"},
                      ShortCase{1000000.0, "1000.0k"},  // 10^6 is not strictly below the value
                      ShortCase{1000001.0, "1.0M"}, ShortCase{2.5e9, "2.5B"}, ShortCase{1.15e9, "1.2B"},
                      ShortCase{7.25e12, "7.3T"}, ShortCase{1.5e15, "1.5aa"}, ShortCase{4.0e18, "4.0bb"},
                      ShortCase{2.0e90, "2.0zz"}, ShortCase{3.0e93, "3.0AA"}, ShortCase{5.0e144, "5.0RR"},
                      ShortCase{1.0e150, "1000000.0RR"}, ShortCase{999950.0, "1000.0k"}, ShortCase{0.5, "1"},
                      ShortCase{2.5, "3"}, ShortCase{-2.5, "-3"}, ShortCase{-0.4, "0"}, ShortCase{1234.49, "1234"},
                      ShortCase{-2000000.0, "-2000000"}));

TEST(ShortViewFloat, UsesTheSameRuleOnFloats) {
    EXPECT_EQ(Helper::ToShortView(0.0f), "0");
    EXPECT_EQ(Helper::ToShortView(-5.0f), "-5");
    EXPECT_EQ(Helper::ToShortView(99999.5f), "100000");
    EXPECT_EQ(Helper::ToShortView(100000.0f), "100000");
    EXPECT_EQ(Helper::ToShortView(123456.0f), "123.5k");
    EXPECT_EQ(Helper::ToShortView(2.5e9f), "2.5B");
}

TEST(MoneyFormats, CoverEveryThirdPowerFromThreeToOneHundredFortyFour) {
    const auto& formats = Helper::moneyFormats();
    ASSERT_EQ(formats.size(), 48u);
    for (size_t i = 0; i < formats.size(); ++i) EXPECT_EQ(formats[i].power, 3 + 3 * static_cast<int>(i));
    const std::pair<size_t, const char*> named[] = {{0, "k"},  {1, "M"},   {2, "B"},   {3, "T"},   {4, "aa"},
                                                    {5, "bb"}, {29, "zz"}, {30, "AA"}, {31, "BB"}, {47, "RR"}};
    for (const auto& [index, suffix] : named) EXPECT_EQ(formats[index].suffix, suffix) << index;
}

struct TimeCase {
    double seconds;
    const char* expected;
};

class TimeFormat : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeFormat, MinutesAndSeconds) { EXPECT_EQ(Helper::ToTimeFormat(GetParam().seconds), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Examples, TimeFormat,
                         ::testing::Values(TimeCase{75.9, "01:15"}, TimeCase{6000.0, "100:00"}, TimeCase{0.0, "00:00"},
                                           TimeCase{59.99, "00:59"}, TimeCase{3599.0, "59:59"},
                                           TimeCase{30.0, "00:30"}));

TEST(FormatFixed, RoundsTheDecimalDigitsHalfAwayFromZero) {
    EXPECT_EQ(Helper::FormatFixed(100.25, 1), "100.3");
    EXPECT_EQ(Helper::FormatFixed(1.15, 1), "1.2");  // stored as 1.1499999...; a reader sees 1.15
    EXPECT_EQ(Helper::FormatFixed(0.04, 1), "0.0");
    EXPECT_EQ(Helper::FormatFixed(0.05, 1), "0.1");
    EXPECT_EQ(Helper::FormatFixed(-0.04, 1), "0.0");
    EXPECT_EQ(Helper::FormatFixed(9.96, 1), "10.0");
    // 1e20 does not fit a 64-bit integer, so the digits cannot come from a plain cast to one.
    EXPECT_EQ(Helper::FormatFixed(1e20, 0), "100000000000000000000");
}

}  // namespace
}  // namespace game
