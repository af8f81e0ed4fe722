// InterstitialAd: the interstitial placement (video or image) and its listener. Made by AdvMsg.
#pragma once

#include <memory>
#include <string>

#include "game/ads/AdvListener.h"

namespace game {

struct InterstitialAd {
    std::string InterstitialId;
    std::shared_ptr<AdvListener> interstitaCallback;
};

}  // namespace game
