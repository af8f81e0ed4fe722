/*
 * Sends each line first to the registered LogCapture objects and then, if its level passes the
 * threshold, to a coloured stderr logger. Captures add themselves to a shared list on construction
 * and leave it on destruction. The list has one mutex and each capture has its own for its lines;
 * Write takes the list mutex before the capture's, and no method here takes them the other way
 * round.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

std::atomic<LogLevel> g_level{LogLevel::Log};
std::mutex g_capturesMutex;
std::vector<LogCapture*> g_captures;

spdlog::logger& Console() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("deepisle", sink);
        l->set_pattern("%^[%l]%$ %v");
        // The logger lets everything through, so g_level alone decides what is printed.
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return *logger;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
    {
        // Held while pushing, so a capture cannot finish its destructor while Write is still using
        // it.
        std::lock_guard lock(g_capturesMutex);
        for (LogCapture* c : g_captures) c->Push(level, text);
    }
    // With the threshold at Warning (1), Log (0) stops here; with Off (3), all three real levels
    // do.
    if (level < g_level.load()) return;
    switch (level) {
        case LogLevel::Log: Console().info("{}", text); break;
        case LogLevel::Warning: Console().warn("{}", text); break;
        case LogLevel::Error: Console().error("{}", text); break;
        case LogLevel::Off: break;
    }
}

void SetLevel(LogLevel level) { g_level = level; }
LogLevel GetLevel() { return g_level.load(); }

// Matching is case-sensitive, and level keeps its old value when the text is not recognised.
bool ParseLevel(std::string_view text, LogLevel& level) {
    if (text == "log" || text == "info") level = LogLevel::Log;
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
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
