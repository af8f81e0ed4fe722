// AdController: the game's one door to adverts (a scene singleton of every level scene). Purchase
// panels and boosters ask it for a rewarded video; the dock asks it for the interstitial.
// The full facade (timers, banner, rate-app step, channel bridge) is filled in by the adverts work;
// until then a rewarded video is never available, so no reward can be paid by mistake.
#pragma once

#include <functional>
#include <string>

#include "game/flow/Singleton.h"

namespace game {

class AdController : public Singleton<AdController> {
public:
    // Runs the rewarded request and returns true; the callback runs once, with true only when the
    // reward was earned. Returns false (and never calls back) when no video can be asked for.
    static bool ShowReward(std::function<void(bool)> callback);
    // The dock's interstitial; onComplete runs in the same frame as the request.
    void ShowInterstitialAd(std::function<void()> onComplete, bool ignoreConditions, const std::string& tag);

    static inline bool IsNextLevelLoad = false;
};

}  // namespace game
