// PellumSauce: the publisher's static shim. Answers availability questions, reports the player's
// cohort (from the host), and forwards rewarded-video requests to the channel bridge.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace game {

class PellumSauce {
public:
    static constexpr const char* kCohortClass = "com.pellum.sauce.Cohort";

    static bool IsChinaApp() { return true; }
    // The cohort the publisher assigned this player; empty when it reports none.
    static std::string GetPlayerCohort();
    // False while the channel bridge still waits for an earlier video's outcome.
    static bool IsRewardedVideoAvailable();
    static bool IsInterstitialAvailable() { return true; }
    // `onComplete` hears the result once, while `owner` lives; `rewardedType` is not passed on.
    static void ShowRewardedVideo(engine::Object& owner, std::function<void(bool)> onComplete,
                                  const std::string& rewardedType = {});
    // Through the mediation wrapper, which hands the showing to the channel bridge.
    static void ShowInterstitial(std::function<void()> onComplete, const std::string& tag);
};

}  // namespace game
