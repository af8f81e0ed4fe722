// AdvCallBackMsg: runs the actions registered for the mediation SDK's events on the main loop,
// once per fired key, and holds the named retry timers of each advert kind. A persistent
// singleton on "DDOL"; dispatches once per frame.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/ads/AdCallBackEnum.h"
#include "game/flow/MonoSingleton.h"

namespace game {

class AdvCallBackMsg : public MonoSingleton<AdvCallBackMsg> {
public:
    static inline std::map<AdCallBackEnum, std::function<void()>> callBackDir;

    static constexpr const char* kLoadInterAd = "LoadInterAd";
    static constexpr const char* kLoadRewardVideoAd = "LoadRewardVideoAd";
    static constexpr const char* kLoadNativeAd = "LoadNativeAd";

    // Registers, replacing an earlier action for the key.
    static void AddCallBack(AdCallBackEnum key, std::function<void()> action);
    // Registers and marks the key fired.
    static void AddKeyAndCallBack(AdCallBackEnum key, std::function<void()> action);
    static void Reset();

    // The retry and refresh timers: each schedule cancels the kind's pending one first.
    void ScheduleInterstitialLoad(float seconds);
    void ScheduleRewardedLoad(float seconds);
    void ScheduleNativeLoad(float seconds);

    void Update() override;
    void Dispatch();
};

}  // namespace game
