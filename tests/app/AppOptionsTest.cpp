// The command line: every bad value is refused with a line naming the option and exit code 2;
// good values come through as given.
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Parsed {
    // Empty means the program should go on; a value is the exit code to leave with.
    std::optional<int> code;
    deepisle::AppOptions options;
    std::string err;
};

Parsed Parse(std::vector<std::string> args) {
    // Stands in for the program name. It goes in before the pointers are taken, because inserting
    // moves the strings.
    args.insert(args.begin(), "deepisle");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    // Capture must begin before the parse and be read straight after, so err holds this call's
    // messages alone.
    testing::internal::CaptureStderr();
    p.code = deepisle::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p.options);
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

TEST(AppOptions, BadValuesAreRefusedWithALineNamingTheOption) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::vector<std::vector<std::string>> bad = {
        {"--fps", "nan"},
        {"--fps", "inf"},
        {"--fps", "-nan"},
        {"--fps", "0.5"},
        {"--fps", "1e400"},
        {"--fps", "60fps"},
        {"--frames", "99999999999999999999"},
        {"--frames", "-5"},
        {"--frames", "1e3"},
        {"--frames", "2000000000000"},
        {"--seed", "-1"},
        {"--seed", "1e5"},
        {"--seed", "18446744073709551616"},
        {"--data-dir", ""},
        {"--input-script", folder},
        {"--input-script", "/nonexistent/script.txt"},
        {"--record", folder},
        {"--record", ""},
        {"--screenshot", ""},
        {"--screenshot", folder},
        {"--content-dir", "/nonexistent/content"},
        {"--log-level", "loud"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + " '" + args[1] + "'");
        const Parsed p = Parse(args);
        ASSERT_TRUE(p.code.has_value());
        EXPECT_EQ(*p.code, 2);
        EXPECT_NE(p.err.find(args[0]), std::string::npos) << p.err;
    }
}

TEST(AppOptions, GoodValuesComeThrough) {
    const Parsed p = Parse({"--headless", "--fps", "60", "--frames", "1000000000000", "--seed", "18446744073709551615",
                            "--data-dir", "saves", "--record", "run.txt"});
    ASSERT_FALSE(p.code.has_value()) << p.err;
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.fps, 60.0);
    EXPECT_TRUE(p.options.fixedFrameTime);
    EXPECT_EQ(p.options.frames, 1'000'000'000'000);
    EXPECT_EQ(p.options.seed, 18446744073709551615u);
    EXPECT_EQ(p.options.dataDir, "saves");
    EXPECT_EQ(p.options.record, "run.txt");
    EXPECT_FALSE(p.options.contentDir.empty());
    const Parsed help = Parse({"--help"});
    ASSERT_TRUE(help.code.has_value());
    EXPECT_EQ(*help.code, 0);
}

TEST(AppOptions, LooseValuesOfTheWholeLineAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* named;  // the option the error line names
    } cases[] = {
        {{"--window", "720x1280junk"}, "--window"},
        {{"--window", "720x"}, "--window"},
        {{"--window", "+720x1280"}, "--window"},
        {{"--headless=2"}, "headless"},
        {{"--bot=yes"}, "bot"},
        {{"--services", "http://127.0.0.1:99999"}, "--services"},
        {{"--services", "http://127.0.0.1:0"}, "--services"},
        {{"--services", "http://127.0.0.1:80x"}, "--services"},
        {{"--real-name", "nobody"}, "--real-name"},
        {{"--real-name", ""}, "--real-name"},
        {{"--real-name", "A:123"}, "--real-name"},
        {{"--real-name", ":110105199001010010"}, "--real-name"},
        {{"--version", "x"}, "--version"},
        {{"--real-name-file", "/nonexistent/identity.txt"}, "--real-name-file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " '" + c.args[1] + "'" : ""));
        const Parsed p = Parse(c.args);
        ASSERT_TRUE(p.code.has_value());
        EXPECT_EQ(*p.code, 2);
        EXPECT_NE(p.err.find(c.named), std::string::npos) << p.err;
    }
    const Parsed good = Parse({"--window", "720x1280", "--services", "http://127.0.0.1:65535", "--headless=true",
                               "--real-name", "李四:110105199001010010"});
    ASSERT_FALSE(good.code.has_value()) << good.err;
    EXPECT_EQ(good.options.windowWidth, 720);
    EXPECT_EQ(good.options.windowHeight, 1280);
    EXPECT_TRUE(good.options.headless);
}

// The identity can come from a file or standard input, so it is not in the process list.
TEST(AppOptions, TheRealNameIsReadFromAFileOrStandardInput) {
    const auto file = std::filesystem::temp_directory_path() / ("deepisle-identity-" + std::to_string(::getpid()));
    {
        std::ofstream out(file);
        out << "李四:110105199001010010\r\nsecond line\n";
    }
    const Parsed fromFile = Parse({"--real-name-file", file.string()});
    ASSERT_FALSE(fromFile.code.has_value()) << fromFile.err;
    EXPECT_EQ(fromFile.options.realName, "李四:110105199001010010");
    {
        std::ofstream out(file);
        out << "nobody\n";
    }
    const Parsed bad = Parse({"--real-name-file", file.string()});
    ASSERT_TRUE(bad.code.has_value());
    EXPECT_EQ(*bad.code, 2);
    const Parsed both = Parse({"--real-name-file", file.string(), "--real-name", "李四:110105199001010010"});
    ASSERT_TRUE(both.code.has_value());

    // Standard input: the test's own stdin is swapped for the file for the one parse.
    {
        std::ofstream out(file);
        out << "张三,110105201506010016\n";
    }
    std::ifstream in(file);
    std::streambuf* old = std::cin.rdbuf(in.rdbuf());
    const Parsed fromStdin = Parse({"--real-name-file", "-"});
    std::cin.rdbuf(old);
    ASSERT_FALSE(fromStdin.code.has_value()) << fromStdin.err;
    EXPECT_EQ(fromStdin.options.realName, "张三,110105201506010016");
    std::filesystem::remove(file);
}

}  // namespace
