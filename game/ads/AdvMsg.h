// AdvMsg: the game's facade over the ad-mediation SDK: keeps every advert kind loaded with its
// retry and refresh timers, chooses the interstitial placement from the server switches, gates
// interstitial shows and lays out native adverts; the showing itself is the channel bridge's.
// A persistent singleton on "DDOL", started once per run; main loop only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "game/ads/AdvCfg.h"
#include "game/ads/BannerAd.h"
#include "game/ads/IMediationSdk.h"
#include "game/ads/InterstitialAd.h"
#include "game/ads/NativeAd.h"
#include "game/ads/RewarderVideoAd.h"
#include "game/flow/MonoSingleton.h"

namespace game {

class AdvMsg : public MonoSingleton<AdvMsg> {
public:
    static constexpr float kRetrySeconds = 10.0f;
    static constexpr float kRefreshSeconds = 900.0f;

    std::unique_ptr<AdvCfg> advPlatformId;
    BannerAd banner;
    RewarderVideoAd rewarderVideoAd;
    game::InterstitialAd InterstitialAd;
    NativeAd nativeAd;

    // The SDK in use: the platform's, installed by the app before InitAdv (none: nothing loads).
    void SetSdk(std::shared_ptr<IMediationSdk> sdk);
    IMediationSdk& Sdk();

    // The facade if anything made it already; never makes it.
    static AdvMsg* Existing() { return _instance.Get(); }

    void InitAdv();
    void InitInterstitialAdv();
    void ShowInterstitial(std::function<void()> callBack, const std::string& tag);
    void ShowRewardedVideoAdv(std::function<void(bool)> onComplete, const std::string& rewardedType);
    void ShowNativeAd(int x, int y);
    void ShowNativeAd();
    void ShowNativeAd_PositonBanner();
    void UserLastPositionShow();
    void HintNativeAd();
    void LoadInterstitial();
    void LoadRewardedVideoAdv();
    void LoadBannerAd();
    void LoadNativeAd();
    bool InterstitialAdvHasReady();
    bool RewarderVideoAdvHasReady();
    int bannerHeight() const;
    int nativeAd_Width() const { return nativeAd.nativeAdWidth; }
    int nativeAd_Height() const { return nativeAd.nativeAdHeight; }
    bool isLoadFinishShowOnOff() const;
    void SetIsLoadFinishShowOnOff(bool on);
    // These have no effect: the channel bridge owns the banner.
    void ShowBannerAd() {}
    void HintBannerAd() {}
    void removeBannerAd() {}
    void reshowBannerAd() {}

    // The native advert's layout at the remembered position, as the SDK's template takes it.
    engine::json::Json NativeLayout() const;
    // The native card's size for the screen as it is now.
    void FitNativeToScreen();
    bool started() const { return started_; }

    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void MakeInterstitial(const std::string& placement);
    std::shared_ptr<IMediationSdk> sdk_;
    bool started_ = false;
};

}  // namespace game
