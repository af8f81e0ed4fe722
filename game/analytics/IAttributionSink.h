// IAttributionSink: where the attribution SDK's events go (AdjustWrapper sends to it). An event is
// its token plus the name of its constant, so records never need the token itself.
// Called on the main loop.
#pragma once

#include <map>
#include <string>

namespace game {

class IAttributionSink {
public:
    using Parameters = std::map<std::string, std::string>;
    virtual ~IAttributionSink() = default;
    virtual void TrackEvent(const std::string& name, const std::string& token, const Parameters& callbackParameters,
                            const Parameters& partnerParameters) = 0;
    virtual void TrackAdRevenue(const std::string& source, const std::string& data) = 0;
    virtual void AddSessionCallbackParameters(const Parameters& parameters) = 0;
};

}  // namespace game
