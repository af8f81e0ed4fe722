#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/locale/Localization.h"

namespace engine {
namespace {

class LocalizationLookup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(loc.LoadText("en", R"({"hello": "Hello", "onlyEn": "Only English", "plate": "Island"})", "en"));
        ASSERT_TRUE(loc.LoadText("zh-CN", R"({"hello": "你好", "plate": "岛屿"})", "zh"));
    }
    Localization loc;
};

TEST_F(LocalizationLookup, GivesTheTextOfTheCurrentLanguage) {
    loc.SetLanguage("en");
    EXPECT_EQ(loc.Get("hello"), "Hello");
    loc.SetLanguage("zh-CN");
    EXPECT_EQ(loc.Language(), "zh-CN");
    EXPECT_EQ(loc.Get("hello"), "你好");
    EXPECT_EQ(loc.Get("plate"), "岛屿");
}

// Each lookup is made twice to show that the second one is silent. The total is three lines:
// 'onlyEn' and 'nowhere' under zh-CN, then 'nowhere' again under en. A successful lookup such as
// "hello" adds none.
TEST_F(LocalizationLookup, FallsBackToEnglishThenToTheTermWarningOncePerTerm) {
    LogCapture log;
    loc.SetLanguage("zh-CN");
    EXPECT_EQ(loc.Get("onlyEn"), "Only English");
    EXPECT_EQ(loc.Get("onlyEn"), "Only English");
    EXPECT_EQ(loc.Get("nowhere"), "nowhere");
    EXPECT_EQ(loc.Get("nowhere"), "nowhere");
    EXPECT_EQ(log.Count("'onlyEn'"), 1u);
    EXPECT_EQ(log.Count("'nowhere'"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "showing the English one"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "showing the term itself"));

    loc.SetLanguage("en");
    EXPECT_EQ(loc.Get("nowhere"), "nowhere");
    EXPECT_EQ(log.Count("'nowhere'"), 2u) << "each language warns once on its own";
    EXPECT_EQ(loc.Get("hello"), "Hello");
    EXPECT_EQ(log.Lines().size(), 3u);
}

// The second load uses the tag "zh" and the check below uses "zh_CN", yet both reach the table
// filled as "zh-CN". "hello" is replaced, "extra" is added and "plate" survives, so a load merges
// by term and does not swap the whole table.
TEST_F(LocalizationLookup, LaterLoadsMergeAndOverride) {
    ASSERT_TRUE(loc.LoadText("zh", R"({"hello": "您好", "extra": "额外"})", "zh2"));
    loc.SetLanguage("zh-CN");
    EXPECT_EQ(loc.Get("hello"), "您好");
    EXPECT_EQ(loc.Get("extra"), "额外");
    EXPECT_EQ(loc.Get("plate"), "岛屿");
    EXPECT_TRUE(loc.Has("zh_CN", "extra"));
    EXPECT_FALSE(loc.Has("en", "extra"));
}

// One bad input for the second load: the result LoadText should return and a piece of text its log
// line must contain.
struct BadDataCase {
    const char* name;
    const char* json;
    bool loads;
    const char* logged;
};

class LocalizationBadData : public ::testing::TestWithParam<BadDataCase> {};

// The good table goes in before the capture opens, so what is searched comes from the second load
// alone. That message must name its source, "second.json", whether or not the load succeeds.
TEST_P(LocalizationBadData, IsLoggedAndWhatLoadedStays) {
    const BadDataCase& c = GetParam();
    Localization loc;
    ASSERT_TRUE(loc.LoadText("en", R"({"kept": "Kept"})", "first"));
    LogCapture log;
    EXPECT_EQ(loc.LoadText("en", c.json, "second.json"), c.loads);
    EXPECT_TRUE(log.Contains("second.json"));
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(loc.Get("kept"), "Kept");
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalizationBadData,
                         ::testing::Values(BadDataCase{"Truncated", R"({"a": "A")", false, "not valid JSON"},
                                           BadDataCase{"Empty", "", false, "not valid JSON"},
                                           BadDataCase{"Array", R"(["a", "b"])", false, "one object"},
                                           BadDataCase{"NonTextValues", R"({"n": 3, "o": {}, "s": "S"})", true,
                                                       "2 term(s)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Localization, MissingFilesAreLoggedAndTheRestStillLoads) {
    const auto dir = std::filesystem::temp_directory_path() / ("deepisle_locale_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "en.json") << R"({"hello": "Hello"})";
    LogCapture log;
    Localization loc;
    EXPECT_FALSE(loc.LoadDirectory(dir));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "zh-CN.json"));
    loc.SetLanguage("zh-CN");
    EXPECT_EQ(loc.Get("hello"), "Hello");
    std::filesystem::remove_all(dir);
}

// The three values in the order they are consulted; nullptr stands for a variable that is not set.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

class SystemLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLocale, PicksChineseOnlyForZh) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(Localization::LanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SystemLocale,
    ::testing::Values(LocaleCase{nullptr, nullptr, "zh_CN.UTF-8", "zh-CN"},
                      LocaleCase{nullptr, nullptr, "zh_TW.UTF-8", "zh-CN"}, LocaleCase{nullptr, nullptr, "zh", "zh-CN"},
                      LocaleCase{nullptr, nullptr, "ZH_cn", "zh-CN"}, LocaleCase{nullptr, nullptr, "en_US.UTF-8", "en"},
                      LocaleCase{nullptr, nullptr, "de_DE.UTF-8", "en"}, LocaleCase{nullptr, nullptr, "C", "en"},
                      LocaleCase{nullptr, nullptr, "POSIX", "en"}, LocaleCase{nullptr, nullptr, "", "en"},
                      LocaleCase{nullptr, nullptr, nullptr, "en"},
                      LocaleCase{"en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", "en"},
                      LocaleCase{"", "zh_CN.UTF-8", "en_US.UTF-8", "zh-CN"},
                      LocaleCase{nullptr, "en_US.UTF-8", "zh_CN.UTF-8", "en"},
                      LocaleCase{"zh_CN.GB18030", nullptr, "en_US", "zh-CN"}));

// Sets or clears one variable for the scope, restoring it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Localization, SettingWinsOverTheSystemLocale) {
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "zh_CN.UTF-8");
    Localization loc;
    loc.SelectLanguage();
    EXPECT_EQ(loc.Language(), "zh-CN");
    loc.SelectLanguage("en");
    EXPECT_EQ(loc.Language(), "en");
    // A second guard on LANG is fine because locals are destroyed in reverse: this one restores
    // "zh_CN.UTF-8", then the first restores what was there before the test.
    ScopedEnv english("LANG", "en_US.UTF-8");
    loc.SelectLanguage("zh-CN");
    EXPECT_EQ(loc.Language(), "zh-CN");
    // An empty setting counts as no choice, so the locale decides again, and LANG is English by
    // now.
    loc.SelectLanguage("");
    EXPECT_EQ(loc.Language(), "en");
}

struct FormatCase {
    const char* pattern;
    std::vector<std::string> args;
    const char* expected;
};

class LocalizationFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LocalizationFormat, FillsNumberedPlaceholders) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(Localization::Format(c.pattern, std::span<const std::string>(c.args)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocalizationFormat,
    ::testing::Values(FormatCase{"{0} {1}", {"岛屿", "3"}, "岛屿 3"}, FormatCase{"{1}/{0}", {"a", "b"}, "b/a"},
                      FormatCase{"{0}{0}", {"x"}, "xx"},
                      FormatCase{"等级 {0}：每小时 {1}", {"2", "1.5k"}, "等级 2：每小时 1.5k"},
                      FormatCase{"{2} stays", {"a"}, "{2} stays"}, FormatCase{"{x} {} {", {"a"}, "{x} {} {"},
                      FormatCase{"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
                      FormatCase{"{0", {"a"}, "{0"}, FormatCase{"no placeholders", {}, "no placeholders"}));

TEST(Localization, VariadicFormatWritesNumbersAndText) {
    EXPECT_EQ(Localization::Format("{0}: {1}", "Level", 3), "Level: 3");
    EXPECT_EQ(Localization::Format("{0}%", 42), "42%");
}

TEST(Localization, StaticAccessReachesTheNewestInstance) {
    // This holds only while no other Localization is alive, so a test must not leave one behind.
    // Without an instance, Text hands back the term itself.
    EXPECT_EQ(Localization::Current(), nullptr);
    EXPECT_EQ(Localization::Text("hello"), "hello");
    {
        Localization loc;
        loc.LoadText("en", R"({"hello": "Hello"})", "en");
        EXPECT_EQ(Localization::Current(), &loc);
        EXPECT_EQ(Localization::Text("hello"), "Hello");
    }
    EXPECT_EQ(Localization::Current(), nullptr);
}

}  // namespace
}  // namespace engine
