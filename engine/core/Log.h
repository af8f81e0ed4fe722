// Log: the engine's plain-line log at three levels (log, warning, error) over spdlog: to the console
// from the set level up and, once a file is opened, every line to a rotating file. A line logged
// again and again in a row is written once, then once more with how often it came.
// Process-wide; any thread may log. Tests attach a LogCapture to read what was logged.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <filesystem>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines (the per-step chatter of moving parts) reach the console only when asked for.
enum class LogLevel { Debug = -1, Log = 0, Warning = 1, Error = 2, Off = 3 };

namespace Log {
void Write(LogLevel level, std::string_view text);
// The console's level; the file always takes every line.
void SetLevel(LogLevel level);
LogLevel GetLevel();
// From now on every line also goes to `path`, which rolls over to path.1, path.2 ... once it holds
// `maxBytes`, keeping `files` of them. False (and the console only) when it cannot be opened.
bool OpenFile(const std::filesystem::path& path, size_t maxBytes = 4u << 20, size_t files = 3,
              std::string* error = nullptr);
void CloseFile();
bool FileOpen();
// Writes out a pending repeat count and flushes the sinks.
void Flush();

// How much of a value from outside (a file, an answer, a host message, the command line) a line
// shows: control characters escaped, cut on a character boundary past `maxBytes` with the full
// length noted, so a hostile value can neither flood the log nor forge lines in it.
constexpr size_t kCutBytes = 160;
std::string Cut(std::string_view value, size_t maxBytes = kCutBytes);
// Parses "debug", "log", "info", "warning", "warn", "error", "off"; false on anything else.
bool ParseLevel(std::string_view text, LogLevel& level);

// A line for the player at the start of a run (which save is in use): on the console at every
// level but off, and in the file.
void Notice(std::string_view text);

inline void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
inline void Info(std::string_view text) { Write(LogLevel::Log, text); }
inline void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }

template <class... A>
void Debug(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Debug, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Info(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Log, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Warning(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Error(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
}
}  // namespace Log

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every line written while it lives (whatever the console level), for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

    void Push(LogLevel level, std::string_view text);

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
