/*
 * Passes attribution events, ad revenue and session parameters to one shared sink, and drops them
 * while no sink is set. Track turns a constant's name into its token, and TrackEvent looks the
 * name up again from the token so that the sink gets both.
 */
#include "game/analytics/AdjustWrapper.h"

#include "engine/core/Log.h"
#include "game/analytics/AdjustConstants.h"

namespace game {
namespace {

std::shared_ptr<IAttributionSink>& CurrentSink() {
    static std::shared_ptr<IAttributionSink> sink;
    return sink;
}

}  // namespace

void AdjustWrapper::TrackEvent(const std::string& eventName, const Variables& customVariables) {
    // An event without a configured token comes from Track as an empty string and ends here.
    if (eventName.empty()) return;
    IAttributionSink* sink = Sink();
    if (!sink) return;
    IAttributionSink::Parameters callback, partner;
    // JsonLinesSink relies on the two maps being equal and writes just one of them.
    for (const auto& [key, value] : customVariables) {
        callback[key] = value;
        partner[key] = value;
    }
    sink->TrackEvent(AdjustConstants::NameOf(eventName), eventName, callback, partner);
}

void AdjustWrapper::Track(std::string_view constantName, const Variables& customVariables) {
    TrackEvent(AdjustConstants::Token(constantName), customVariables);
}

void AdjustWrapper::TrackAdRevenue(const std::string& eventName, const std::string& data) {
    // Revenue needs Initialize to have run, while TrackEvent needs just a sink.
    if (eventName.empty() || !_isInitialized) return;
    if (IAttributionSink* sink = Sink()) sink->TrackAdRevenue(eventName, data);
}

void AdjustWrapper::AddAdjustSessionCallbackParameters(const Variables& parameters) {
    if (IAttributionSink* sink = Sink()) sink->AddSessionCallbackParameters(parameters);
}

void AdjustWrapper::Initialize(const std::string& /*token*/, bool isTestMode, bool isChinaBuild) {
    engine::Log::Info("{}: initialized (test mode {}, China build {})", TAG, isTestMode, isChinaBuild);
    _isInitialized = true;
    while (!EventsQueue.empty()) {
        const std::string token = EventsQueue.front();
        EventsQueue.pop_front();
        TrackEvent(token);
    }
}

void AdjustWrapper::SetSink(std::shared_ptr<IAttributionSink> sink) { CurrentSink() = std::move(sink); }

// The pointer is borrowed: do not keep it across SetSink or Reset, which may release the sink.
IAttributionSink* AdjustWrapper::Sink() { return CurrentSink().get(); }

void AdjustWrapper::Reset() {
    _isInitialized = false;
    EventsQueue.clear();
    CurrentSink().reset();
}

}  // namespace game
