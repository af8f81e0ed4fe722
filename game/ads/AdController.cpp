#include "game/ads/AdController.h"

namespace game {

bool AdController::ShowReward(std::function<void(bool)> /*callback*/) { return false; }

void AdController::ShowInterstitialAd(std::function<void()> onComplete, bool, const std::string&) {
    if (onComplete) onComplete();
}

}  // namespace game
