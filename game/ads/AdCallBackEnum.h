// AdCallBackEnum: the keys of the mediation SDK's events that wait for dispatch on the main loop.
// "LoadFinish" marks a failed load, "LoadSucceed" a successful one.
#pragma once

namespace game {

enum class AdCallBackEnum {
    onBannerAdShow = 0,
    onBannerAdClick = 1,
    onInterAdShow = 2,
    onInterAdClick = 3,
    onInterAdLoadFinish = 4,
    onInterAdLoadSucceed = 5,
    onInterstitialAdClose = 6,
    onRewardAdShow = 7,
    onRewardAdClick = 8,
    onRewardAdLoadFinish = 9,
    onRewardAdLoadSucceed = 10,
    onRewardedVideoAdPlayClosed = 11,
    onNativeAdLoadFinish = 12,
    onNativeAdLoadSucceed = 13,
};

}  // namespace game
