#include "game/analytics/JsonLinesSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace game {

JsonLinesSink::JsonLinesSink(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) > kMaxBytes && !error) {
        std::filesystem::path kept = path;
        kept += ".1";
        std::filesystem::rename(path, kept, error);
        if (error) engine::Log::Warning("Analytics: the full event file could not be set aside: {}", error.message());
    }
    // Created 0600 from the start, so the events are never readable by others even for a moment.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        file_ = ::fdopen(fd, "a");
        if (!file_) ::close(fd);
    }
    if (!file_)
        engine::Log::Warning("Analytics: cannot open the event file {}; events are not recorded", path.string());
}

JsonLinesSink::~JsonLinesSink() {
    if (file_) std::fclose(file_);
}

void JsonLinesSink::Write(const char* sink, const std::string& name, const Parameters* parameters) {
    if (!file_) return;
    const engine::DateTime t = engine::WallClock::LocalNow();
    engine::json::Json line = engine::json::Json::object();
    line["time"] = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", t.year, t.month, t.day, t.hour, t.minute,
                               t.second, t.millisecond);
    line["sink"] = sink;
    line["name"] = name;
    if (parameters && !parameters->empty()) {
        engine::json::Json p = engine::json::Json::object();
        for (const auto& [key, value] : *parameters) p[key] = value;
        line["parameters"] = std::move(p);
    }
    const std::string text = engine::json::Dump(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), file_);
    // Flushed for each event, so lines already written do not wait in the buffer and are not lost
    // if the process dies.
    std::fflush(file_);
}

void JsonLinesSink::SendEvent(const std::string& eventId) { Write("umen", eventId, nullptr); }

void JsonLinesSink::Lifecycle(const std::string& what) { Write("lifecycle", what, nullptr); }

void JsonLinesSink::TrackEvent(const std::string& name, const std::string&, const Parameters& callbackParameters,
                               const Parameters&) {
    // Callback and partner parameters are the same map by construction; one copy is enough.
    Write("adjust", name, &callbackParameters);
}

void JsonLinesSink::TrackAdRevenue(const std::string& source, const std::string&) { Write("revenue", source, nullptr); }

void JsonLinesSink::AddSessionCallbackParameters(const Parameters& parameters) { Write("session", "", &parameters); }

}  // namespace game
