// TopOnAdv: one channel's advert identifiers, part of its PlatformSetting.
#pragma once

#include <string>

namespace game {

struct TopOnAdv {
    std::string appKey;
    std::string appId;
    std::string bannerAdId;
    std::string interstitiaId_Video;
    std::string rewardedVideoId;
    std::string interstitiaId_Img;
    std::string splashId;
    std::string atNativeId;
};

}  // namespace game
