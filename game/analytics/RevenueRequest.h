// RevenueRequest: the eCPM estimate asked of the mediation provider's reporting API after the
// eighth advert of the first day: the signed POST, the answer's value and the revenue tiers.
// Called by the first-day milestones; the answer comes back on the main loop.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WallClock.h"

namespace game {

class RevenueRequest {
public:
    static constexpr const char* kPath = "/v2/fullreport";
    static constexpr const char* kMetric = "cy_estimate_revenue_ecpm";

    struct Signature {
        std::string contentMd5;
        std::string timestamp;
        std::string signature;
    };

    // {"startdate":yyyyMMdd,"enddate":yyyyMMdd,"metric":["cy_estimate_revenue_ecpm"]}
    static std::string Body(const engine::DateTime& today);
    static Signature Sign(const std::string& body, const std::string& publisherKey, int64_t timestampMs,
                          const std::string& path = kPath);
    static constexpr size_t kMaxEcpmDigits = 32;
    // The eCPM in the answer text; nothing when the answer carries none.
    static std::optional<float> ParseEcpm(std::string_view answer);
    // The tier events an eCPM earns, lowest first; none below 5.
    static std::vector<std::string> Tiers(float ecpm);
    // The line a tier prints when it is sent.
    static std::string TierLine(const std::string& tier);
    // Sends the signed request; `done` gets the eCPM, or nothing when the request failed, the server
    // answered with an error page, or the answer had no value: then no tier is due.
    static void Send(std::function<void(std::optional<float>)> done);
};

}  // namespace game
