#include "game/analytics/UmengAndroidLifeCycleCallBack.h"

#include "game/analytics/UMenEvent.h"

namespace game {

void UmengAndroidLifeCycleCallBack::Report(bool paused) {
    // A pause that follows a focus loss is one pause.
    if (paused == paused_) return;
    paused_ = paused;
    if (IAnalyticsSink* sink = UMenEvent::Sink()) sink->Lifecycle(paused ? "pause" : "resume");
}

void UmengAndroidLifeCycleCallBack::OnApplicationQuit() {
    if (IAnalyticsSink* sink = UMenEvent::Sink()) sink->Lifecycle("quit");
}

}  // namespace game
