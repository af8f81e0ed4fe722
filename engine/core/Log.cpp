#include "engine/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace engine {
namespace {

std::atomic<LogLevel> g_level{LogLevel::Log};
std::mutex g_capturesMutex;
std::vector<LogCapture*> g_captures;

spdlog::level::level_enum SpdLevel(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Log: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Off: break;
    }
    return spdlog::level::off;
}

// One logger, two sinks: the console at the set level, the file (when open) at every level. The
// repeat state sits with it, under its own lock, so two threads never interleave a count.
struct Sinks {
    std::mutex mutex;
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
    std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> file;
    std::shared_ptr<spdlog::logger> logger;
    bool hasLast = false;
    LogLevel lastLevel = LogLevel::Log;
    std::string last;
    size_t repeats = 0;
};

void Emit(Sinks& s, LogLevel level, std::string_view text) { s.logger->log(SpdLevel(level), "{}", text); }

// The count of the line just written again: said once, when a different line comes or at the end.
void EmitRepeats(Sinks& s) {
    if (s.repeats == 0) return;
    Emit(s, s.lastLevel, fmt::format("(the line above came {} more time{})", s.repeats, s.repeats == 1 ? "" : "s"));
    s.repeats = 0;
}

Sinks& Get() {
    static Sinks* sinks = [] {
        auto* s = new Sinks;  // never freed: lines may be logged until the very end of the process
        s->console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        s->console->set_pattern("%^[%l]%$ %v");
        s->console->set_level(SpdLevel(g_level.load()));
        s->logger = std::make_shared<spdlog::logger>("deepisle", s->console);
        s->logger->set_level(spdlog::level::trace);
        std::atexit([] { Log::Flush(); });
        return s;
    }();
    return *sinks;
}

void AppendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: break;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
    {
        std::lock_guard lock(g_capturesMutex);
        for (LogCapture* c : g_captures) c->Push(level, text);
    }
    if (level == LogLevel::Off) return;
    Sinks& s = Get();
    std::lock_guard lock(s.mutex);
    if (level < g_level.load() && !s.file) return;  // no sink takes it
    if (s.hasLast && level == s.lastLevel && text == s.last) {
        ++s.repeats;
        return;
    }
    EmitRepeats(s);
    s.hasLast = true;
    s.lastLevel = level;
    s.last.assign(text);
    Emit(s, level, text);
}

void SetLevel(LogLevel level) {
    g_level = level;
    Sinks& s = Get();
    std::lock_guard lock(s.mutex);
    s.console->set_level(SpdLevel(level));
}

LogLevel GetLevel() { return g_level.load(); }

bool OpenFile(const std::filesystem::path& path, size_t maxBytes, size_t files, std::string* error) {
    Sinks& s = Get();
    std::lock_guard lock(s.mutex);
    EmitRepeats(s);
    std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> file;
    try {
        file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(), maxBytes, files);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    file->set_level(spdlog::level::trace);
    auto& sinks = s.logger->sinks();
    if (s.file) sinks.erase(std::remove(sinks.begin(), sinks.end(), s.file), sinks.end());
    s.file = file;
    sinks.push_back(file);
    return true;
}

void Notice(std::string_view text) {
    {
        std::lock_guard lock(g_capturesMutex);
        for (LogCapture* c : g_captures) c->Push(LogLevel::Log, text);
    }
    Sinks& s = Get();
    std::lock_guard lock(s.mutex);
    EmitRepeats(s);
    s.hasLast = false;
    // Straight to the sinks, past the console's level.
    const spdlog::details::log_msg msg(s.logger->name(), spdlog::level::info, text);
    if (g_level.load() != LogLevel::Off) s.console->log(msg);
    if (s.file) s.file->log(msg);
}

bool FileOpen() {
    Sinks& s = Get();
    std::lock_guard lock(s.mutex);
    return s.file != nullptr;
}

void CloseFile() {
    Sinks& s = Get();
    std::lock_guard lock(s.mutex);
    EmitRepeats(s);
    if (!s.file) return;
    s.logger->flush();
    auto& sinks = s.logger->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), s.file), sinks.end());
    s.file.reset();
}

void Flush() {
    Sinks& s = Get();
    std::lock_guard lock(s.mutex);
    EmitRepeats(s);
    s.hasLast = false;
    s.logger->flush();
}

std::string Cut(std::string_view value, size_t maxBytes) {
    std::string out;
    out.reserve(std::min(value.size(), maxBytes) + 24);
    size_t i = 0;
    for (; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // Stop before a character that would pass the limit; a UTF-8 continuation byte is never
        // the first one cut off, so the shown part stays whole characters.
        if (out.size() >= maxBytes && (c & 0xC0) != 0x80) break;
        if (c < 0x20 || c == 0x7f) AppendEscaped(out, c);
        else out += static_cast<char>(c);
    }
    if (i < value.size()) out += fmt::format("…({} bytes)", value.size());
    return out;
}

bool ParseLevel(std::string_view text, LogLevel& level) {
    if (text == "debug") level = LogLevel::Debug;
    else if (text == "log" || text == "info") level = LogLevel::Log;
    else if (text == "warning" || text == "warn") level = LogLevel::Warning;
    else if (text == "error") level = LogLevel::Error;
    else if (text == "off") level = LogLevel::Off;
    else return false;
    return true;
}

}  // namespace Log

LogCapture::LogCapture() {
    std::lock_guard lock(g_capturesMutex);
    g_captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_capturesMutex);
    g_captures.erase(std::remove(g_captures.begin(), g_captures.end(), this), g_captures.end());
}

void LogCapture::Push(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
