// The command line: every bad value is refused with a line naming the option and exit code 2;
// good values come through as given.
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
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
    // Pairs of option and value. Some sit just past a limit: 18446744073709551616 is 2^64, one
    // more than a 64-bit seed holds, and 1e400 overflows a double. 2000000000000 frames would fit
    // in 64 bits but must be refused too. The temporary folder serves as a path that exists but is
    // no file.
    const std::vector<std::vector<std::string>> bad = {
        {"--fps", "nan"},          {"--fps", "inf"},          {"--fps", "-nan"},
        {"--fps", "0.5"},          {"--fps", "1e400"},        {"--fps", "60fps"},
        {"--frames", "99999999999999999999"}, {"--frames", "-5"}, {"--frames", "1e3"},
        {"--frames", "2000000000000"},        {"--seed", "-1"},   {"--seed", "1e5"},
        {"--seed", "18446744073709551616"},   {"--data-dir", ""}, {"--input-script", folder},
        {"--input-script", "/nonexistent/script.txt"},            {"--record", folder},
        {"--record", ""},          {"--screenshot", ""},      {"--screenshot", folder},
        {"--content-dir", "/nonexistent/content"},            {"--log-level", "loud"},
    };
    for (const auto& args : bad) {
        // Names the failing pair in the output, since every pair shares the same checks.
        SCOPED_TRACE(args[0] + " '" + args[1] + "'");
        const Parsed p = Parse(args);
        // ASSERT, because the next line reads the value; it ends the test at the first pair
        // accepted by mistake.
        ASSERT_TRUE(p.code.has_value());
        EXPECT_EQ(*p.code, 2);
        EXPECT_NE(p.err.find(args[0]), std::string::npos) << p.err;
    }
}

TEST(AppOptions, GoodValuesComeThrough) {
    const Parsed p = Parse({"--headless", "--fps", "60", "--frames", "1000000000000", "--seed",
                            "18446744073709551615", "--data-dir", "saves", "--record", "run.txt"});
    // On failure the captured message shows which option was refused.
    ASSERT_FALSE(p.code.has_value()) << p.err;
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.fps, 60.0);
    // No option of its own was passed: giving --fps is expected to turn this on.
    EXPECT_TRUE(p.options.fixedFrameTime);
    EXPECT_EQ(p.options.frames, 1'000'000'000'000);
    // The largest 64-bit seed, 2^64 - 1, which would not survive a signed type.
    EXPECT_EQ(p.options.seed, 18446744073709551615u);
    EXPECT_EQ(p.options.dataDir, "saves");
    EXPECT_EQ(p.options.record, "run.txt");
    // Not on the command line, so the parser must have filled in a default.
    EXPECT_FALSE(p.options.contentDir.empty());
    const Parsed help = Parse({"--help"});
    ASSERT_TRUE(help.code.has_value());
    // Help also ends the program early, but with 0 rather than the 2 of a bad value.
    EXPECT_EQ(*help.code, 0);
}

}  // namespace
