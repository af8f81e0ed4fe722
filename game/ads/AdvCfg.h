// AdvCfg: the current channel's advert identifiers as the mediation wrapper reads them, copied
// from the channel configuration when the wrapper starts.
#pragma once

#include "game/ads/TopOnAdv.h"

namespace game {

class AdvCfg {
public:
    AdvCfg();
    TopOnAdv platformId;

    const std::string& _bannerAdId() const { return platformId.bannerAdId; }
    const std::string& _rewardedVideoId() const { return platformId.rewardedVideoId; }
    const std::string& _interstitiaId() const { return platformId.interstitiaId_Video; }
    const std::string& _interstitiaId_Img() const { return platformId.interstitiaId_Img; }
    const std::string& _nativeId() const { return platformId.atNativeId; }
    const std::string& _appKey() const { return platformId.appKey; }
    const std::string& _appId() const { return platformId.appId; }
};

}  // namespace game
