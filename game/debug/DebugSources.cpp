#include "game/debug/DebugSources.h"

#include "game/ads/DitchMsg.h"
#include "game/ads/HostAppInfo.h"
#include "game/ads/PlatformCfg.h"

namespace game {

DebugSources::Application DebugSources::ApplicationValues() {
    const PlatformSetting& channel = DitchMsg::Instance().DitchCfg();
    const PlatformCfg cfg;
    Application app;
    // A channel with no product name falls back to this title, so the row is not left blank.
    app.productName = channel.productName.empty() ? "Deep Isle" : channel.productName;
    app.identifier = HostAppInfo::GetPackageName();
    app.version = HostAppInfo::GetVersionName();
    app.versionCode = static_cast<int>(HostAppInfo::GetVersionCode());
    app.umKey = cfg.UM_Key();
    app.adjustToken = cfg.Adjust_AppToken();
    return app;
}

DebugSources::Advertising DebugSources::AdvertisingValues() {
    const TopOnAdv& adv = DitchMsg::Instance().DitchCfg().advInfo;
    const PlatformCfg cfg;
    Advertising a;
    // The mediation app and its key and the splash placement are the ones the host was built with.
    a.appId = cfg.topon_appid();
    a.appKey = cfg.topon_appKey();
    a.channel = cfg.TopOn_Channel();
    a.splashId = cfg.mPlacementId_splash_all();
    a.bannerId = adv.bannerAdId;
    a.interstitialVideoId = adv.interstitiaId_Video;
    a.interstitialImageId = adv.interstitiaId_Img;
    a.rewardedVideoId = adv.rewardedVideoId;
    a.mediationAppId = cfg.ATMediation_App_id();
    a.mediationSlotId = cfg.ATMediation_SlotId();
    a.mediationAdSourceId = cfg.ATMediation_AdSourceId();
    return a;
}

}  // namespace game
