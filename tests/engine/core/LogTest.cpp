// The log's file and console: every line reaches the rotating file whatever the console level, a
// line repeated in a row is written once and then counted, and outside values are cut and escaped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(LogTest, TheFileTakesEveryLineAndARepeatIsCountedOnce) {
    const auto dir = std::filesystem::temp_directory_path() / ("deepisle-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "deepisle.log";
    const engine::LogLevel before = engine::Log::GetLevel();
    engine::Log::SetLevel(engine::LogLevel::Warning);
    ASSERT_TRUE(engine::Log::OpenFile(file, 64u << 10, 2));
    testing::internal::CaptureStderr();
    engine::Log::Info("an info line the console does not show");
    for (int i = 0; i < 262; ++i) engine::Log::Warning("cannot write play15min");
    engine::Log::Error("a different line");
    engine::Log::Flush();
    const std::string console = testing::internal::GetCapturedStderr();
    engine::Log::CloseFile();
    engine::Log::SetLevel(before);
    const std::string text = ReadAll(file);
    EXPECT_EQ(Occurrences(text, "an info line the console does not show"), 1u);
    EXPECT_EQ(Occurrences(console, "an info line the console does not show"), 0u);
    for (const std::string& out : {text, console}) {
        EXPECT_EQ(Occurrences(out, "cannot write play15min"), 1u) << out;
        EXPECT_EQ(Occurrences(out, "(the line above came 261 more times)"), 1u) << out;
        EXPECT_EQ(Occurrences(out, "a different line"), 1u);
    }
    // Past its size the file rolls over and keeps a bounded number of old ones.
    ASSERT_TRUE(engine::Log::OpenFile(file, 64u << 10, 2));
    for (int i = 0; i < 4000; ++i) engine::Log::Info("filler line {} of a long run", i);
    engine::Log::CloseFile();
    EXPECT_TRUE(std::filesystem::exists(dir / "deepisle.1.log"));
    EXPECT_FALSE(std::filesystem::exists(dir / "deepisle.3.log"));
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_LE(entry.file_size(), (64u << 10) + 256) << entry.path();
    std::filesystem::remove_all(dir);
}

TEST(LogTest, OutsideValuesAreCutAndEscaped) {
    const std::string big(10u << 20, 'a');
    std::string cjk;
    for (int i = 0; i < 100; ++i) cjk += "网";
    struct Case {
        std::string value;
        std::string shown;
    } cases[] = {
        {"plain", "plain"},
        {"two\nlines\r\x01\x7f\ttab", "two\\nlines\\r\\x01\\x7f\\ttab"},
        {big, std::string(engine::Log::kCutBytes, 'a') + "…(10485760 bytes)"},
        // 160 bytes hold 53 whole characters of three bytes; the 54th is not split.
        {cjk, cjk.substr(0, 54 * 3) + "…(300 bytes)"},
        {"[error] forged\n[info] line", "[error] forged\\n[info] line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.substr(0, 30));
        EXPECT_EQ(engine::Log::Cut(c.value), c.shown);
    }
}

// Debug chatter stays out of the console unless asked for; the start's notice is always there.
TEST(LogTest, DebugLinesReachTheConsoleOnlyWhenAskedAndTheNoticeAlways) {
    const engine::LogLevel before = engine::Log::GetLevel();
    struct Case {
        engine::LogLevel console;
        bool debugShown, infoShown, noticeShown;
    } cases[] = {
        {engine::LogLevel::Debug, true, true, true},
        {engine::LogLevel::Log, false, true, true},
        {engine::LogLevel::Warning, false, false, true},
        {engine::LogLevel::Off, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.console));
        engine::Log::SetLevel(c.console);
        testing::internal::CaptureStderr();
        engine::Log::Debug("stairs verti = {}", 0);
        engine::Log::Info("an info line");
        engine::Log::Notice("playing the saves in /somewhere");
        engine::Log::Flush();
        const std::string console = testing::internal::GetCapturedStderr();
        EXPECT_EQ(console.find("stairs verti = 0") != std::string::npos, c.debugShown) << console;
        EXPECT_EQ(console.find("an info line") != std::string::npos, c.infoShown) << console;
        EXPECT_EQ(console.find("playing the saves in") != std::string::npos, c.noticeShown) << console;
    }
    engine::Log::SetLevel(before);
}
