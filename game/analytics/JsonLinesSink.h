// JsonLinesSink: the desktop's analytics and attribution SDKs: one JSON line per event in a file
// of the data directory (created mode 0600), with its time, sink, name and parameters. Tokens
// are never written: an attribution event is recorded by its constant's name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "game/analytics/IAnalyticsSink.h"
#include "game/analytics/IAttributionSink.h"

namespace game {

class JsonLinesSink : public IAnalyticsSink, public IAttributionSink {
public:
    static constexpr const char* kFileName = "events.jsonl";
    // A file grown past this is kept as "<name>.1" (replacing the one before) and a new one begun,
    // so years of play never fill the disk.
    static constexpr std::uintmax_t kMaxBytes = 4u << 20;

    // Opens (appending) `path`; on failure logs once and drops events.
    explicit JsonLinesSink(const std::filesystem::path& path);
    ~JsonLinesSink() override;
    JsonLinesSink(const JsonLinesSink&) = delete;
    JsonLinesSink& operator=(const JsonLinesSink&) = delete;

    bool IsOpen() const { return file_ != nullptr; }

    void SendEvent(const std::string& eventId) override;
    void Lifecycle(const std::string& what) override;
    void TrackEvent(const std::string& name, const std::string& token, const Parameters& callbackParameters,
                    const Parameters& partnerParameters) override;
    void TrackAdRevenue(const std::string& source, const std::string& data) override;
    void AddSessionCallbackParameters(const Parameters& parameters) override;

private:
    void Write(const char* sink, const std::string& name, const Parameters* parameters);

    std::FILE* file_ = nullptr;
};

}  // namespace game
