#include "game/ads/NativeInterstitial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostBridge.h"
#include "game/ads/MiProxy.h"
#include "game/ads/NativeAdFeed.h"

namespace game {
namespace {
constexpr const char* kInvokeName = "ShowNativeInterstitialAd";
}

void NativeInterstitial::Awake() {
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    // Nothing here removes the subscription, so it holds a Ref and not this: a scene change after
    // the component is gone does nothing.
    engine::Ref<NativeInterstitial> self(this);
    scenes.OnActiveSceneChanged([self](engine::Scene*, engine::Scene* now) {
        if (NativeInterstitial* live = self.Get()) live->OnActiveScene(now ? now->name() : std::string{});
    });
    // Made on first use, usually while the first island is already the active scene.
    if (engine::Scene* active = scenes.GetActiveScene()) OnActiveScene(active->name());
}

void NativeInterstitial::OnActiveScene(const std::string& sceneName) {
    if (sceneName == kFirstIslandScene) {
        // A repeated notice for the same scene must not start a second timer.
        if (IsScheduled()) return;
        engine::Log::Info("第一关一分钟显示小米插屏");
        Invoke(kInvokeName, kDelaySeconds, [this] { ShowNativeInterstitialAd(); });
    } else {
        // Leaving after 40 s drops the timer; coming back starts a full 60 s.
        CancelInvoke(kInvokeName);
    }
}

bool NativeInterstitial::IsScheduled() const { return IsInvoking(kInvokeName); }

void NativeInterstitial::ShowNativeInterstitialAd() {
    engine::Log::Info("显示小米原生插屏广告");
    engine::HostBridge& bridge = engine::HostBridge::Current();
    if (!jo) jo = bridge.CallStaticObject(packageName, "getInstance", kGetInstance);
    if (jo) bridge.Call(*jo, "ShowAd", engine::HostBridge::kNoArguments);
    // Both components of this object that close a banner do: the proxy's and the feed's.
    if (auto* proxy = gameObject().GetComponent<MiProxy>()) proxy->CloseBanner();
    if (auto* feed = gameObject().GetComponent<NativeAdFeed>()) feed->CloseBanner();
}

void NativeInterstitial::OnDestroy() { engine::HostBridge::Drop(jo); }

}  // namespace game
