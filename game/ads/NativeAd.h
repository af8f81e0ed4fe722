// NativeAd: the native placement, its listener, the last screen position it was asked for and
// its size (80 % of the screen width, 1.2 times as tall). Made by AdvMsg.
#pragma once

#include <memory>
#include <string>

#include "game/ads/AdvListener.h"

namespace game {

struct NativeAd {
    std::string nativeId;
    std::shared_ptr<AdvListener> nativeCallbackListener;
    int _x = 0, _y = 0;
    int nativeAdWidth = 0;
    int nativeAdHeight = 0;
};

}  // namespace game
