#include "game/ads/NativeAdFeed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "game/ads/MiProxy.h"

namespace game {

NativeAdFeed* NativeAdFeed::getInstance() {
    if (!instance) MiProxy::getInstance();
    return instance.Get();
}

void NativeAdFeed::Awake() {
    if (!instance) instance = engine::Ref<NativeAdFeed>(this);
}

void NativeAdFeed::ShowAd() {
    engine::Log::Info("显示小米原生自渲染广告广告");
    engine::HostBridge& bridge = engine::HostBridge::Current();
    if (!jo) jo = bridge.CallStaticObject(packageName, "getInstance", kGetInstance);
    if (jo) bridge.Call(*jo, "ShowAd", engine::HostBridge::kNoArguments);
    else engine::Log::Warning("NativeAdFeed: the host has no native feed; no advert");
    CloseBanner();
}

void NativeAdFeed::ShowBanner() {
    engine::Log::Info("显示小米banner广告");
    CallBannerActivity("ShowBanner");
}

void NativeAdFeed::CloseBanner() {
    engine::Log::Info("关闭小米banner广告");
    CallBannerActivity("CloseBanner");
}

void NativeAdFeed::CallBannerActivity(const char* method) {
    // The activity's handle is fetched for each call and not kept.
    engine::HostBridge& bridge = engine::HostBridge::Current();
    if (auto activity = bridge.CallStaticObject(_package, "GetInstance", kBannerGetInstance)) {
        bridge.Call(*activity, method, engine::HostBridge::kNoArguments);
        bridge.Release(*activity);
    }
}

void NativeAdFeed::OnDestroy() { engine::HostBridge::Drop(jo); }

}  // namespace game
