// AB4: a cohort substitution that fixes the interstitial interval (both bounds) in seconds.
#pragma once

#include <cstdint>

#include "game/ads/AdController.h"
#include "game/flow/Substitution.h"

namespace game {

class AB4 : public Substitution {
public:
    int32_t fixedTimeRepeatShowInterstitial = 0;
    void Execute() override {
        AdController::SetMinTimeToShowInterstitial(fixedTimeRepeatShowInterstitial);
        AdController::SetMaxTimeToShowInterstitial(fixedTimeRepeatShowInterstitial);
    }
};

}  // namespace game
