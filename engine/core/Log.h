// Log: the engine's plain-line log at three levels (log, warning, error) over spdlog.
// Process-wide; any thread may log. Tests attach a LogCapture to read what was logged.
#pragma once

#include <fmt/format.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log = 0, Warning = 1, Error = 2, Off = 3 };

namespace Log {
void Write(LogLevel level, std::string_view text);
void SetLevel(LogLevel level);
LogLevel GetLevel();
// Parses "log", "info", "warning", "warn", "error", "off"; false on anything else.
bool ParseLevel(std::string_view text, LogLevel& level);

inline void Info(std::string_view text) { Write(LogLevel::Log, text); }
inline void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }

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
