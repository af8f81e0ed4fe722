// RewarderVideoAd: the rewarded-video placement and its listener. Made by AdvMsg.
#pragma once

#include <memory>
#include <string>

#include "game/ads/AdvListener.h"

namespace game {

struct RewarderVideoAd {
    std::string rewarderVideoId;
    std::shared_ptr<AdvListener> callbackListener;
};

}  // namespace game
