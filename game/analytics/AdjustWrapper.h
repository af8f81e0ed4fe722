// AdjustWrapper: the game's calls into the attribution SDK (static; main loop). Events are
// identified by their token (AdjustConstants); the sink is the desktop's event file or a
// test's recorder, and with none installed nothing is sent.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/analytics/IAttributionSink.h"

namespace game {

class AdjustWrapper {
public:
    using Variables = std::map<std::string, std::string>;
    static inline const std::string TAG = "AdjustWrapper";

    // An empty token is ignored. Each custom variable goes both as callback and as partner parameter.
    static void TrackEvent(const std::string& eventName, const Variables& customVariables = {});
    // The event of the named constant (AdjustConstants), by its token.
    static void Track(std::string_view constantName, const Variables& customVariables = {});
    static void TrackAdRevenue(const std::string& eventName, const std::string& data);
    static void AddAdjustSessionCallbackParameters(const Variables& parameters);
    // Marks the SDK ready and sends what waited for it, oldest first. The token is a setting and
    // never logged.
    static void Initialize(const std::string& token, bool isTestMode, bool isChinaBuild);
    static bool IsInitialized() { return _isInitialized; }

    static void SetSink(std::shared_ptr<IAttributionSink> sink);
    static IAttributionSink* Sink();
    // Tests: back to the state of a fresh start.
    static void Reset();

private:
    static inline bool _isInitialized = false;
    static inline std::deque<std::string> EventsQueue;
};

}  // namespace game
