#include "game/analytics/UMenEvent.h"

#include "engine/core/Log.h"

namespace game {
namespace {

std::shared_ptr<IAnalyticsSink>& CurrentEventSink() {
    static std::shared_ptr<IAnalyticsSink> sink;
    return sink;
}

}  // namespace

void UMenEvent::SendEvent(const std::string& eventID) {
    engine::Log::Info("UMEN Send Event {}", eventID);
    if (IAnalyticsSink* sink = Sink()) sink->SendEvent(eventID);
}

void UMenEvent::SetSink(std::shared_ptr<IAnalyticsSink> sink) { CurrentEventSink() = std::move(sink); }

IAnalyticsSink* UMenEvent::Sink() { return CurrentEventSink().get(); }

}  // namespace game
