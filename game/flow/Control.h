// Control: the control cohort's substitution: a fixed interstitial interval and the panels'
// reward-video buttons on or off.
#pragma once

#include <cstdint>

#include "game/ads/AdController.h"
#include "game/flow/ABSettings.h"
#include "game/flow/Substitution.h"

namespace game {

class Control : public Substitution {
public:
    int32_t fixedTimeRepeatShowInterstitial = 0;
    bool isReward = false;
    void Execute() override {
        AdController::SetMinTimeToShowInterstitial(fixedTimeRepeatShowInterstitial);
        AdController::SetMaxTimeToShowInterstitial(fixedTimeRepeatShowInterstitial);
        ABSettings::IsReward(isReward);
    }
};

}  // namespace game
