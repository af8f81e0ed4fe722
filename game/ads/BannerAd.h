// BannerAd: the banner placement (the channel bridge draws the banner; this one only keeps its size). Made by AdvMsg.
#pragma once

#include <memory>
#include <string>

#include "game/ads/AdvListener.h"

namespace game {

struct BannerAd {
    std::string bannerId;
    std::shared_ptr<AdvListener> bannerCallback;
};

}  // namespace game
