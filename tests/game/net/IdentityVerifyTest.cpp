/*
 * These tests check how Chinese identity numbers are validated, masked in the log and turned into
 * an adult-or-not answer, and how the verification service's reply is parsed. Format and age are
 * separate questions: the age check also takes 15-character numbers and bare birth dates, which
 * the format check is not tested with. Age depends on today's date, so those tests install a
 * manual clock through ClockAt first.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/net/IdentityVerify.h"

using game::IdentityVerify;

namespace {

// Installs a manual clock at a given date for the length of a test.
struct ClockAt {
    explicit ClockAt(engine::DateTime when) : clock(std::make_shared<engine::ManualClock>(when)) {
        engine::WallClock::Install(clock);
    }
    // Takes the manual clock out again, so a later test does not inherit this date.
    ~ClockAt() { engine::WallClock::Install(nullptr); }
    std::shared_ptr<engine::ManualClock> clock;
};

}  // namespace

// The last character is a checksum: the first 17 digits are weighted and summed, and the remainder
// modulo 11 selects it. For 11010519900101001 the sum is 122, remainder 1, which stands for 0, so
// an ending of 1 is wrong. Remainder 2 stands for X, as in the 1949 number.
TEST(IdentityVerifyTest, FormatCheckFollowsTheNationalStandard) {
    struct Case {
        const char* number;
        bool ok;
        const char* why;
    } cases[] = {
        {"110105199001010010", true, "valid"},
        {"11010519900101001", false, "17 characters"},
        {"1101051990010100100", false, "19 characters"},
        {"010105199001010010", false, "a leading 0"},
        {"100105199001010010", false, "region prefix 10"},
        {"110105199013010010", false, "month 13"},
        {"110105200002300010", false, "30 February"},
        {"110105199001010011", false, "wrong check character"},
        {"11010519491231002X", true, "upper-case X"},
        {"11010519491231002x", true, "lower-case x"},
        {"11010519491231002Y", false, "a letter other than X"},
        {"1101051949123100X2", false, "X inside the number"},
        {"110105200802290011", true, "29 February of a leap year"},
        {"110105200702290014", false, "29 February of a common year"},
        {"", false, "empty"},
    };
    // The 29 February 2007 number carries a correct check character (sum 151, remainder 8,
    // character 4), so only the calendar check can turn it down.
    for (const auto& c : cases) EXPECT_EQ(IdentityVerify::CheckChinaIDCardNumberFormat(c.number), c.ok) << c.why;
}

TEST(IdentityVerifyTest, AFailedCheckLogsOnlyAMaskedNumber) {
    engine::LogCapture log;
    // The letter A among the digits makes the check fail, which is what triggers the log line.
    const std::string number = "11010519900101A010";
    EXPECT_FALSE(IdentityVerify::CheckChinaIDCardNumberFormat(number));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CheckChinaIDCardNumber 身份证校验失败  号码:110"));
    // No captured line, whatever its level, may contain the full number.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(number), std::string::npos) << line.text;
    // The first three and last two characters stay readable and the length is kept.
    EXPECT_EQ(IdentityVerify::Masked(number), "110*************10");
}

// With today fixed at 24 December 2026, the latest adult birth date is 24 December 2008, and one
// day later is still a minor. A 15-character number has a two-digit year, so 901224 is read as
// 1990. Input that is cut short or absent counts as not adult.
TEST(IdentityVerifyTest, FullAgeCountsFromTheEighteenthBirthday) {
    ClockAt today(engine::DateTime{2026, 12, 24, 10, 0, 0, 0});
    struct Case {
        const char* number;
        bool adult;
        const char* why;
    } cases[] = {
        {"110105200812240018", true, "18th birthday today"},
        {"110105200812250013", false, "18th birthday tomorrow"},
        {"110105199001010010", true, "36 years"},
        {"110105201506010016", false, "11 years"},
        {"110105201601010014", false, "ten-year-old born in January"},
        {"110105200812", false, "cut short"},
        {"110105901224001", true, "15 characters, born 1990"},
        {"20081224", true, "the stored birth date"},
        {"20081225", false, "the stored birth date, a day short"},
        {"", false, "nothing stored"},
    };
    for (const auto& c : cases) EXPECT_EQ(IdentityVerify::IsUserAdult(c.number), c.adult) << c.why;
}

// Someone born on 29 February 2008 turns 18 in 2026, which has no such day: still a minor on 28
// February, adult on 1 March.
TEST(IdentityVerifyTest, ALeapDayBirthdayComesOnTheFirstOfMarch) {
    struct Case {
        engine::DateTime today;
        bool adult;
    } cases[] = {{{2026, 2, 28, 12, 0, 0, 0}, false}, {{2026, 3, 1, 12, 0, 0, 0}, true}};
    for (const auto& c : cases) {
        // The clock lives for one pass of the loop and is removed before the next one is
        // installed.
        ClockAt at(c.today);
        EXPECT_EQ(IdentityVerify::IsUserAdult("110105200802290011"), c.adult) << c.today.ToText();
    }
}

// An empty reply, an HTML page and JSON without respCode all give no result.
TEST(IdentityVerifyTest, TheAnswerNeedsARespCode) {
    EXPECT_FALSE(IdentityVerify::ParseAnswer(""));
    EXPECT_FALSE(IdentityVerify::ParseAnswer("<html>502</html>"));
    EXPECT_FALSE(IdentityVerify::ParseAnswer(R"({"respMessage":"x"})"));
    const auto ok = IdentityVerify::ParseAnswer(R"({"respCode":"0000","respMessage":"匹配"})");
    // Stops the test here if nothing was parsed, since the next line dereferences the result.
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->respCode, "0000");
}
