#include "game/ads/AdvCallBackMsg.h"

#include "engine/core/Log.h"
#include "game/ads/AdvCallBackMsgName.h"
#include "game/ads/AdvMsg.h"

namespace game {

void AdvCallBackMsg::AddCallBack(AdCallBackEnum key, std::function<void()> action) {
    callBackDir[key] = std::move(action);
}

void AdvCallBackMsg::AddKeyAndCallBack(AdCallBackEnum key, std::function<void()> action) {
    AddCallBack(key, std::move(action));
    AdvCallBackMsgName::AddKey(key);
}

void AdvCallBackMsg::Reset() {
    callBackDir.clear();
    AdvCallBackMsgName::callBackList.clear();
}

void AdvCallBackMsg::Update() { Dispatch(); }

void AdvCallBackMsg::Dispatch() {
    auto& list = AdvCallBackMsgName::callBackList;
    // Last fired first; a key without an action waits for one.
    for (size_t i = list.size(); i-- > 0;) {
        // An action may shorten the list, for instance through Reset, so the index is checked
        // again. Keys fired by an action are appended behind the index and wait for the next
        // dispatch.
        if (i >= list.size()) continue;
        const AdCallBackEnum key = list[i];
        auto it = callBackDir.find(key);
        if (it == callBackDir.end()) continue;
        // The action is moved out and both entries are erased before the call, so it can register
        // a new action for the same key without destroying itself while running.
        std::function<void()> action = std::move(it->second);
        callBackDir.erase(it);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (action) action();
    }
}

void AdvCallBackMsg::ScheduleInterstitialLoad(float seconds) {
    engine::Log::Info("AdvCallBackMsg LoadInterAd in {}s", seconds);
    CancelInvoke(kLoadInterAd);
    Invoke(kLoadInterAd, seconds, [] { AdvMsg::Instance()->LoadInterstitial(); });
}

void AdvCallBackMsg::ScheduleRewardedLoad(float seconds) {
    engine::Log::Info("AdvCallBackMsg LoadRewardVideoAd in {}s", seconds);
    CancelInvoke(kLoadRewardVideoAd);
    Invoke(kLoadRewardVideoAd, seconds, [] { AdvMsg::Instance()->LoadRewardedVideoAdv(); });
}

// The native retry only keeps its timer; the next show asks for a load itself.
void AdvCallBackMsg::ScheduleNativeLoad(float seconds) {
    CancelInvoke(kLoadNativeAd);
    Invoke(kLoadNativeAd, seconds, [] {});
}

}  // namespace game
