#include "game/ads/AdvMsg.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdvCallBackMsg.h"
#include "game/ads/MiProxy.h"
#include "game/ads/NoMediationSdk.h"
#include "game/analytics/AdjustWrapper.h"
#include "game/analytics/TrackEventManager.h"
#include "game/net/AntiAddictionBehaviour.h"
#include "game/net/NetworkManage.h"
#include "game/net/ServerData.h"
#include "game/net/ServicesSettings.h"

namespace game {
namespace {

using K = AdCallBackEnum;

glm::vec2 Screen() {
    if (auto* ui = engine::Runtime::Current().FindModule<engine::UiSystem>()) return ui->screenSize();
    return {1280.0f, 720.0f};
}

// A callback handed to both the channel bridge and the SDK's close: whichever comes first runs it.
std::function<void()> Once(std::function<void()> callBack) {
    // The callback sits behind a shared pointer because copies of the returned function must share
    // one state; a callback captured by value would run once per copy.
    auto pending = std::make_shared<std::function<void()>>(std::move(callBack));
    return [pending] {
        // It is taken out and cleared before it runs, so a nested call finds nothing to do. The
        // explicit null is needed because a moved-from std::function has an unspecified value.
        auto run = std::move(*pending);
        *pending = nullptr;
        if (run) run();
    };
}

}  // namespace

// This only swaps the pointer. Listeners are handed over during InitAdv, so the SDK has to be set
// before that to receive all of them.
void AdvMsg::SetSdk(std::shared_ptr<IMediationSdk> sdk) { sdk_ = std::move(sdk); }

IMediationSdk& AdvMsg::Sdk() {
    if (!sdk_) sdk_ = std::make_shared<NoMediationSdk>();
    return *sdk_;
}

void AdvMsg::InitAdv() {
    if (started_) return;
    started_ = true;
    AdvCallBackMsg::Instance();
    advPlatformId = std::make_unique<AdvCfg>();
    banner = {advPlatformId->_bannerAdId(), std::make_shared<AdvListener>(AdvKind::Banner)};
    rewarderVideoAd = {advPlatformId->_rewardedVideoId(), std::make_shared<AdvListener>(AdvKind::Rewarded)};
    nativeAd.nativeId = advPlatformId->_nativeId();
    nativeAd.nativeCallbackListener = std::make_shared<AdvListener>(AdvKind::Native);
    FitNativeToScreen();
    Sdk().SetListener(AdvKind::Banner, banner.bannerCallback);
    Sdk().SetListener(AdvKind::Rewarded, rewarderVideoAd.callbackListener);
    Sdk().SetListener(AdvKind::Native, nativeAd.nativeCallbackListener);
    MakeInterstitial(advPlatformId->_interstitiaId());
    InitInterstitialAdv();
    LoadBannerAd();
    LoadRewardedVideoAdv();
    LoadInterstitial();
    LoadNativeAd();
}

void AdvMsg::MakeInterstitial(const std::string& placement) {
    // The type needs its namespace here because the member of the same name hides it. The new
    // listener starts with its loading flag clear.
    InterstitialAd = game::InterstitialAd{placement, std::make_shared<AdvListener>(AdvKind::Interstitial)};
    Sdk().SetListener(AdvKind::Interstitial, InterstitialAd.interstitaCallback);
}

void AdvMsg::InitInterstitialAdv() {
    engine::Log::Info("InitInterstitialAdv");
    engine::Ref<AdvMsg> self(this);
    auto choose = [self] {
        if (!self) return;
        const UAServerData& sw = ServerData::data();
        std::string placement;
        if (sw.half_screen_advert) placement = self->advPlatformId->_interstitiaId_Img();
        else if (sw.full_screen_advert) placement = self->advPlatformId->_interstitiaId();
        else return;
        self->MakeInterstitial(placement);
        self->LoadInterstitial();
    };
    if (ServicesSettings::Current().antiAddictionHost.empty()) {
        // No publisher server on this channel: the switches keep their defaults.
        choose();
        return;
    }
    NetworkManage::Instance()->Get(
        [choose](HttpTaskBask& task) {
            if (const auto record = UAServerData::FromAnswer(task.jsonData)) {
                engine::Log::Info("InitInterstitialAdv" + engine::Log::Cut(engine::json::Dump(record->ToJson())));
                ServerData::SetData(*record);
            }
            choose();
        },
        [choose](HttpTaskBask&) { choose(); }, AntiAddictionBehaviour::SwitchUrl());
}

void AdvMsg::LoadInterstitial() {
    AdvCallBackMsg* msg = AdvCallBackMsg::Instance();
    msg->CancelInvoke(AdvCallBackMsg::kLoadInterAd);
    AdvCallBackMsg::AddCallBack(K::onInterAdLoadFinish,
                                [] { AdvCallBackMsg::Instance()->ScheduleInterstitialLoad(kRetrySeconds); });
    AdvCallBackMsg::AddCallBack(K::onInterAdLoadSucceed,
                                [] { AdvCallBackMsg::Instance()->ScheduleInterstitialLoad(kRefreshSeconds); });
    if (InterstitialAd.interstitaCallback) InterstitialAd.interstitaCallback->IsLoadOn = true;
    Sdk().Load(AdvKind::Interstitial, InterstitialAd.InterstitialId, {{"UseRewardedVideoAsInterstitial", "0"}});
}

void AdvMsg::LoadRewardedVideoAdv() {
    engine::Log::Info("AdvMsg LoadRewardedVideoAdv " + rewarderVideoAd.rewarderVideoId);
    AdvCallBackMsg* msg = AdvCallBackMsg::Instance();
    msg->CancelInvoke(AdvCallBackMsg::kLoadRewardVideoAd);
    AdvCallBackMsg::AddCallBack(K::onRewardAdLoadFinish,
                                [] { AdvCallBackMsg::Instance()->ScheduleRewardedLoad(kRetrySeconds); });
    AdvCallBackMsg::AddCallBack(K::onRewardAdLoadSucceed,
                                [] { AdvCallBackMsg::Instance()->ScheduleRewardedLoad(kRefreshSeconds); });
    if (rewarderVideoAd.callbackListener) rewarderVideoAd.callbackListener->IsLoadOn = true;
    Sdk().Load(AdvKind::Rewarded, rewarderVideoAd.rewarderVideoId, {});
}

void AdvMsg::LoadNativeAd() {
    AdvCallBackMsg* msg = AdvCallBackMsg::Instance();
    msg->CancelInvoke(AdvCallBackMsg::kLoadNativeAd);
    AdvCallBackMsg::AddCallBack(K::onNativeAdLoadFinish,
                                [] { AdvCallBackMsg::Instance()->ScheduleNativeLoad(kRetrySeconds); });
    AdvCallBackMsg::AddCallBack(K::onNativeAdLoadSucceed,
                                [] { AdvCallBackMsg::Instance()->ScheduleNativeLoad(kRefreshSeconds); });
    Sdk().Load(
        AdvKind::Native, nativeAd.nativeId,
        {{"width", std::to_string(nativeAd.nativeAdWidth)}, {"height", std::to_string(nativeAd.nativeAdHeight)}});
    if (nativeAd.nativeCallbackListener) nativeAd.nativeCallbackListener->isLoad = true;
}

// The banner is the channel bridge's; only its size is worked out here.
void AdvMsg::LoadBannerAd() {}

// One sixth of the screen width, so 180 for a width of 1080.
int AdvMsg::bannerHeight() const { return static_cast<int>(Screen().x / 6.0f); }

bool AdvMsg::InterstitialAdvHasReady() { return Sdk().IsReady(InterstitialAd.InterstitialId); }

bool AdvMsg::RewarderVideoAdvHasReady() { return Sdk().IsReady(rewarderVideoAd.rewarderVideoId); }

void AdvMsg::ShowInterstitial(std::function<void()> callBack, const std::string& tag) {
    const UAServerData& sw = ServerData::data();
    // With the half-screen switch on, only the tag "nextLevel" shows an advert, even if the
    // full-screen switch is also on. A request that is not to be shown still runs its callback at
    // once, so the caller can always continue.
    const bool show = sw.half_screen_advert ? tag == "nextLevel" : sw.full_screen_advert;
    if (!show) {
        if (callBack) callBack();
        return;
    }
    engine::Log::Info("ShowInterstitial" + tag);
    engine::Log::Info("Interstitial11111111111111111111111");
    auto once = Once(std::move(callBack));
    MiProxy::getInstance()->ShowInterstitial(once);
    // Stops a timed reload from starting while the advert is up; the next load comes after the
    // close, or below if nothing is ready.
    AdvCallBackMsg::Instance()->CancelInvoke(AdvCallBackMsg::kLoadInterAd);
    if (InterstitialAdvHasReady()) {
        // Registered before Consume, so the close event finds its action. If the bridge has
        // already run the callback, once() does nothing and only the reload remains.
        AdvCallBackMsg::AddCallBack(K::onInterstitialAdClose, [once] {
            once();
            AdvMsg::Instance()->LoadInterstitial();
        });
        engine::Log::Info("AdvMsg ShowInterstitial ready " + InterstitialAd.InterstitialId);
        Sdk().Consume(InterstitialAd.InterstitialId);
        TrackEventManager::Instance()->ShowIV();
        return;
    }
    // Nothing is ready in the SDK, so no close event will come and the game continues now. A new
    // load starts only if none is in progress.
    once();
    if (!InterstitialAd.interstitaCallback || !InterstitialAd.interstitaCallback->IsLoadOn) LoadInterstitial();
}

void AdvMsg::ShowRewardedVideoAdv(std::function<void(bool)> onComplete, const std::string& rewardedType) {
    engine::Log::Info("MiProxy1111111111111111111111111");
    MiProxy::getInstance()->ShowRewardedVideo(*this, std::move(onComplete), rewardedType);
}

void AdvMsg::FitNativeToScreen() {
    // Measured when shown as well as at start-up: a window may open, turn or resize after the
    // facade was made, and a card sized for another screen would not fit this one.
    const glm::vec2 screen = Screen();
    nativeAd.nativeAdWidth = static_cast<int>(std::floor(0.8f * screen.x));
    nativeAd.nativeAdHeight = static_cast<int>(std::floor(0.8f * screen.x * 1.2f));
}

void AdvMsg::ShowNativeAd(int x, int y) {
    FitNativeToScreen();
    nativeAd._x = x;
    nativeAd._y = y;
    AdvCallBackMsg::Instance()->CancelInvoke(AdvCallBackMsg::kLoadNativeAd);
    AdvListener* listener = nativeAd.nativeCallbackListener.get();
    if (!listener) return;
    if (Sdk().IsReady(nativeAd.nativeId)) {
        listener->isLoadFinishShow = false;
        AdjustWrapper::Track("native_shown");
        engine::Log::Info("AdvMsg native layout " + engine::json::Dump(NativeLayout()));
        Sdk().Consume(nativeAd.nativeId);
        MiProxy::getInstance()->ShowNative();
        return;
    }
    if (!listener->isLoad) LoadNativeAd();
    listener->isLoadFinishShow = true;
}

void AdvMsg::ShowNativeAd() {
    FitNativeToScreen();
    const glm::vec2 screen = Screen();
    ShowNativeAd(static_cast<int>((screen.x - nativeAd.nativeAdWidth) / 2),
                 static_cast<int>(screen.y - nativeAd.nativeAdHeight));
}

void AdvMsg::ShowNativeAd_PositonBanner() {
    FitNativeToScreen();
    const glm::vec2 screen = Screen();
    ShowNativeAd(static_cast<int>((screen.x - nativeAd.nativeAdWidth) / 2),
                 static_cast<int>(screen.y - screen.x / 6.0f - nativeAd.nativeAdHeight - 10));
}

void AdvMsg::UserLastPositionShow() { ShowNativeAd(nativeAd._x, nativeAd._y); }

void AdvMsg::HintNativeAd() {
    AdvListener* listener = nativeAd.nativeCallbackListener.get();
    // Withdraws a show that is still waiting for its load, so the advert does not appear after
    // having been closed.
    if (listener) listener->isLoadFinishShow = false;
    MiProxy::getInstance()->CloseNative();
    if (listener && !listener->isLoad) LoadNativeAd();
}

bool AdvMsg::isLoadFinishShowOnOff() const {
    // Until InitAdv has made the listener this reads as false, and the setter below drops its
    // value.
    return nativeAd.nativeCallbackListener && nativeAd.nativeCallbackListener->isLoadFinishShowOnOff;
}

void AdvMsg::SetIsLoadFinishShowOnOff(bool on) {
    if (nativeAd.nativeCallbackListener) nativeAd.nativeCallbackListener->isLoadFinishShowOnOff = on;
}

engine::json::Json AdvMsg::NativeLayout() const {
    const int w = nativeAd.nativeAdWidth, h = nativeAd.nativeAdHeight;
    auto e = [](int x, int y, int width, int height, const char* bg, const char* text, int size) {
        return engine::json::Json{{"x", x},           {"y", y},           {"width", width},
                                  {"height", height}, {"background", bg}, {"textColor", text},
                                  {"textSize", size}};
    };
    return engine::json::Json{
        {"frame", e(nativeAd._x, nativeAd._y, w, h + 10, "#ffffff", "#000000", 17)},
        {"adLogo", e(10, 0, 0, 0, "#ffffff", "#000000", 17)},
        {"appIcon", e(10, 0, 180, 50, "#ffffff", "#000000", 17)},
        {"desc", e(10, 50, w, 100, "#ffffff", "#777777", 10)},
        {"title", e(10, 150, 120, 100, "#ffffff", "#000000", 12)},
        {"mainImage", e(10, 250, w - 20, h - 390, "#ffffff", "#000000", 17)},
        {"cta", e(10, h - 140, w - 20, 100, "#ff21bcab", "#ffffff", 17)},
        {"dislike", e(w - 75, 0, 75, 75, "#00000000", "#000000", 17)},
    };
}

void AdvMsg::OnApplicationQuit() {
    // Uses sdk_ directly, because Sdk() would create an SDK just to shut it down. OnDestroy makes
    // the same call, so an implementation has to accept Shutdown more than once.
    if (sdk_) sdk_->Shutdown();
}

void AdvMsg::OnDestroy() {
    // No SDK callback may arrive once the main-loop queue is gone.
    if (sdk_) sdk_->Shutdown();
}

}  // namespace game
