// RecordingSink: keeps every analytics and attribution event in order, for tests.
#pragma once

#include <string>
#include <vector>

#include "game/analytics/IAnalyticsSink.h"
#include "game/analytics/IAttributionSink.h"

namespace game {

class RecordingSink : public IAnalyticsSink, public IAttributionSink {
public:
    struct Entry {
        std::string sink;  // "umen", "adjust", "lifecycle", "revenue", "session"
        std::string name;
        std::string token;
        Parameters callbackParameters;
        Parameters partnerParameters;
    };

    void SendEvent(const std::string& eventId) override { entries.push_back({"umen", eventId, {}, {}, {}}); }
    void Lifecycle(const std::string& what) override { entries.push_back({"lifecycle", what, {}, {}, {}}); }
    void TrackEvent(const std::string& name, const std::string& token, const Parameters& callbackParameters,
                    const Parameters& partnerParameters) override {
        entries.push_back({"adjust", name, token, callbackParameters, partnerParameters});
    }
    void TrackAdRevenue(const std::string& source, const std::string&) override {
        entries.push_back({"revenue", source, {}, {}, {}});
    }
    void AddSessionCallbackParameters(const Parameters& parameters) override {
        entries.push_back({"session", {}, {}, parameters, {}});
    }

    // How many events of that sink and name were recorded.
    size_t Count(const std::string& sink, const std::string& name) const {
        size_t n = 0;
        for (const Entry& e : entries) n += (e.sink == sink && e.name == name) ? 1 : 0;
        return n;
    }
    // Names of one sink's events, in order.
    std::vector<std::string> Names(const std::string& sink) const {
        std::vector<std::string> out;
        for (const Entry& e : entries)
            if (e.sink == sink) out.push_back(e.name);
        return out;
    }

    std::vector<Entry> entries;
};

}  // namespace game
