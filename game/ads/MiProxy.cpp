#include "game/ads/MiProxy.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/host/HostBridge.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdController.h"
#include "game/ads/NativeAdFeed.h"
#include "game/ads/NativeInterstitial.h"
#include "game/analytics/AdjustWrapper.h"
#include "game/analytics/TrackEventManager.h"
#include "game/analytics/UMenEvent.h"
#include "game/flow/GameController.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/StoreKeys.h"
#include "game/net/ModalBlock.h"

namespace game {

// Creating the proxy also creates its two companions. NativeAdFeed::getInstance counts on this
// call to make the feed, and NativeInterstitial looks up both siblings on its own object, so the
// three have to stay together.
MiProxy* MiProxy::getInstance() {
    if (MiProxy* existing = inst.Get()) return existing;
    engine::GameObject& object = engine::Runtime::Current().scenes().Survivors().CreateObject(kObjectName);
    MiProxy& proxy = object.AddComponent<MiProxy>();
    object.AddComponent<NativeAdFeed>();
    object.AddComponent<NativeInterstitial>();
    // Awake fills inst too, but only when it is empty; setting it here puts the new proxy on
    // record in either case.
    inst = engine::Ref<MiProxy>(proxy);
    return &proxy;
}

void MiProxy::ProxyLog(const std::string& text) {
    engine::Log::Info("SDK LOG Info:{}", text.empty() ? std::string("(null)") : text);
}

void MiProxy::Awake() {
    if (!inst) inst = engine::Ref<MiProxy>(this);
    ProxyLog("MiProxy Awake.");
    // The fixed table of what the host may say to this object; nothing else is ever looked up.
    const std::pair<const char*, void (MiProxy::*)()> messages[] = {
        {"_rewardVideoComplete", &MiProxy::_rewardVideoComplete},
        {"_rewardVideoError", &MiProxy::_rewardVideoError},
        {"_BannerShow", &MiProxy::_BannerShow},
        {"_BannerLoad", &MiProxy::_BannerLoad},
        {"_BannerFilled", &MiProxy::_BannerFilled},
        {"_BannerClose", &MiProxy::_BannerClose},
        {"_BannerClick", &MiProxy::_BannerClick},
        {"_InterstitialLoad", &MiProxy::_InterstitialLoad},
        {"_InterstitialFilled", &MiProxy::_InterstitialFilled},
        {"_InterstitialShow", &MiProxy::_InterstitialShow},
        {"_InterstitialClick", &MiProxy::_InterstitialClick},
        {"_InterstitialClose", &MiProxy::_InterstitialClose},
        {"_HalfInterstitialLoad", &MiProxy::_HalfInterstitialLoad},
        {"_HalfInterstitialFilled", &MiProxy::_HalfInterstitialFilled},
        {"_HalfInterstitialClose", &MiProxy::_HalfInterstitialClose},
        {"_RewardLoad", &MiProxy::_RewardLoad},
        {"_RewardFilled", &MiProxy::_RewardFilled},
        {"_RewardShow", &MiProxy::_RewardShow},
        {"_Rewardclick", &MiProxy::_Rewardclick},
        {"_RewardClose", &MiProxy::_RewardClose},
        {"_NativeLoad", &MiProxy::_NativeLoad},
        {"_NativeFilled", &MiProxy::_NativeFilled},
        {"_NativeShow", &MiProxy::_NativeShow},
        {"_NativeClick", &MiProxy::_NativeClick},
        {"_NativeClose", &MiProxy::_NativeClose},
    };
    engine::HostBridge::DispatchTable table;
    for (const auto& [name, handler] : messages)
        table[name] = [this, handler = handler](const std::string&) { (this->*handler)(); };
    engine::HostBridge::Current().SetReceiver(kObjectName, *this, std::move(table));
}

void MiProxy::OnDestroy() {
    ProxyLog("MiProxy OnDestroy.");
    engine::HostBridge::Drop(jo);
    if (!engine::Runtime::HasCurrent()) return;
    if (auto* bridge = engine::Runtime::Current().FindModule<engine::HostBridge>()) bridge->ClearReceiver(kObjectName);
}

void MiProxy::callAndroid(const std::string& method, const engine::HostArgs& args) {
    std::string params;
    for (const engine::HostValue& arg : args) params += engine::AsText(arg) + " , ";
    ProxyLog("call android :" + method + "   params:" + params);
    engine::HostBridge& bridge = engine::HostBridge::Current();
    if (!jo) jo = bridge.GetStaticObject(kProxyClass, "instance", kProxyType);
    if (!jo) {
        engine::Log::Warning("MiProxy: the host has no {} instance; {} shows nothing", kProxyClass, method);
        return;
    }
    bridge.Call(*jo, method, engine::HostBridge::kNoArguments, args);
}

void MiProxy::InitBanner() {
    engine::Log::Info("=======MiProxy InitBanner");
    callAndroid("InitBannerAd");
}

void MiProxy::ShowBanner() {
    engine::Log::Info("showBannerAd");
    callAndroid("ShowBannerAd");
}

void MiProxy::CloseBanner() {
    engine::Log::Info("CloseBanner");
    callAndroid("CloseBannerAd");
}

void MiProxy::RefreshBanner() {
    engine::Log::Info("RefreshBanner");
    // Sends the same host call as ShowBanner: a refresh is simply another show.
    callAndroid("ShowBannerAd");
}

void MiProxy::ShowInterstitial(std::function<void()>) {
    engine::Log::Info("===========MiProxy ShowInterstitial");
    engine::Log::Info("===========MiProxy ShowInterstitial call android");
    // The host method is chosen by this exact text, so tidying the spelling here would ask for a
    // different method.
    callAndroid("ShowInterstial");
}

void MiProxy::ShowHalfInterstitial(std::function<void()>) {
    engine::Log::Info("----------MiProxy ShowHalfInterstitail");
    engine::Log::Info("----------MiProxy ShowHalfInterstitial call android");
    callAndroid("ShowHalfInterstial");
}

void MiProxy::ShowNative() {
    engine::Log::Info("ShowNative");
    callAndroid("ShowTemplateAd");
}

void MiProxy::CloseNative() {
    engine::Log::Info("CloseNative");
    callAndroid("CloseTemplateAd");
}

void MiProxy::ShowRewardedVideo(engine::Object& owner, std::function<void(bool)> callback, const std::string&) {
    engine::Log::Info("==========MiProxy ShowRewardedVideo");
    if (rewardVideoEvent) {
        engine::Log::Info("==========MiProxy ShowRewardedVideo rewardVideoEvent not null");
        return;
    }
    rewardVideoEvent = RewardReceiver{nextRewardId_++, engine::Ref<engine::Object>(owner), std::move(callback),
                                      engine::Time::unscaledTime(), false};
    engine::Log::Info("==========MiProxy ShowRewardedVideo callAndroid ShowRewardedVideo");
    engine::Log::Info("MiProxy: rewarded request {}", rewardVideoEvent->id);
    callAndroid("ShowRewardedVideo");
}

// Needs a pending request: rewardVideoEvent is dereferenced unchecked, so each caller tests it
// first.
void MiProxy::AnswerReward(bool earned) {
    // Cleared before the call, so the receiver may ask for the next video at once.
    RewardReceiver receiver = std::move(*rewardVideoEvent);
    rewardVideoEvent.reset();
    // The callback may refer to its asker, so it is not run once that object is gone.
    if (!receiver.owner) {
        engine::Log::Warning("MiProxy: the rewarded video's asker is gone; its answer is dropped");
        return;
    }
    if (receiver.callback) receiver.callback(earned);
}

bool MiProxy::TakeGivenUpAnswer(const char* message) {
    if (givenUp_.empty()) return false;
    const GivenUp owed = givenUp_.front();
    givenUp_.pop_front();
    engine::Log::Warning("MiProxy: {} is the late answer of rewarded request {}, given up before; it pays nothing",
                         message, owed.id);
    return true;
}

bool MiProxy::HalfScreenAllowed() {
    // From the passage on the record already names the next island; the voyage is no place for one.
    const GameController* game = GameController::Instance();
    if (game && game->isSkipLevel) return false;
    // A close does not bring the next one at once: each waits out the interstitial interval.
    return !ModalBlock::IsBlocking() && AdController::InterstitialWaitOver();
}

void MiProxy::Update() {
    const double now = engine::Time::unscaledTime();
    if (rewardVideoEvent) {
        const double limit = rewardVideoEvent->shown ? kRewardShowingSeconds : kRewardAnswerSeconds;
        if (now - rewardVideoEvent->since > limit) {
            engine::Log::Warning("MiProxy: the host never answered rewarded request {}; it closes as failed",
                                 rewardVideoEvent->id);
            givenUp_.push_back({rewardVideoEvent->id, now});
            AnswerReward(false);
        }
    }
    // A host that never answers a given-up request at all must not swallow answers for ever: past
    // the longest a video may show, its answer is no longer waited for.
    while (!givenUp_.empty() && now - givenUp_.front().since > kRewardShowingSeconds) givenUp_.pop_front();
    t += engine::Time::deltaTime();
    if (t >= 1.0f && canShowInter) {
        t = 0.0f;
        if (SaveDataManager::GetSaveGameData().indexLevel != 0 && HalfScreenAllowed()) {
            canShowInter = false;
            AdController::InterstitialAsked();
            ShowHalfInterstitial();
        }
    }
}

void MiProxy::CountInterstitialShown() {
    const int32_t count = engine::Prefs::GetInt(StoreKeys::InterShowCount, 0);
    engine::Prefs::SetInt(StoreKeys::InterShowCount, count + 1);
    // count is the total before this showing, so case 2 is the third one: the stored value goes
    // from 2 to 3 and IV_shown_3 is sent. The total lives in Prefs, so the milestones span
    // sessions.
    switch (count) {
        case 2: AdjustWrapper::Track("IV_shown_3"); break;
        case 4: AdjustWrapper::Track("IV_shown_5"); break;
        case 6: AdjustWrapper::Track("IV_shown_7"); break;
        case 9: AdjustWrapper::Track("IV_shown_10"); break;
        default: break;
    }
}

void MiProxy::_rewardVideoComplete() {
    engine::Log::Info("_rewardVideoComplete");
    if (TakeGivenUpAnswer("_rewardVideoComplete")) return;
    if (rewardVideoEvent) AnswerReward(true);
}

void MiProxy::_rewardVideoError() {
    if (TakeGivenUpAnswer("_rewardVideoError")) return;
    if (!rewardVideoEvent) return;
    engine::Log::Info("_rewardVideoError");
    AnswerReward(false);
}

void MiProxy::_BannerShow() {
    AdjustWrapper::Track("banner_shown");
    UMenEvent::SendEvent(UMenEvent::banner_show);
}
void MiProxy::_BannerLoad() { UMenEvent::SendEvent(UMenEvent::banner_load); }
void MiProxy::_BannerFilled() { UMenEvent::SendEvent(UMenEvent::banner_filled); }
void MiProxy::_BannerClose() { UMenEvent::SendEvent(UMenEvent::banner_close); }
void MiProxy::_BannerClick() {
    AdjustWrapper::Track("banner_click");
    UMenEvent::SendEvent(UMenEvent::banner_click);
}

void MiProxy::_InterstitialLoad() {
    ++interstitialLoads;
    UMenEvent::SendEvent(UMenEvent::iv_load);
}
void MiProxy::_InterstitialFilled() { UMenEvent::SendEvent(UMenEvent::iv_filled); }
void MiProxy::_InterstitialShow() {
    ++interstitialsShown;
    AdjustWrapper::Track("iv_shown");
    UMenEvent::SendEvent(UMenEvent::iv_show);
    TrackEventManager::Instance()->ShowIV();
    CountInterstitialShown();
}
void MiProxy::_InterstitialClick() {
    AdjustWrapper::Track("fs_click");
    UMenEvent::SendEvent(UMenEvent::iv_click);
}
void MiProxy::_InterstitialClose() {
    UMenEvent::SendEvent(UMenEvent::iv_close);
    engine::Log::Info("========MiProxy===_InterstitialClose");
    ++interstitialsClosed;
    canShowInter = true;
}

void MiProxy::_HalfInterstitialLoad() { UMenEvent::SendEvent(UMenEvent::iv_load); }
void MiProxy::_HalfInterstitialFilled() { UMenEvent::SendEvent(UMenEvent::iv_filled); }
void MiProxy::_HalfInterstitialClose() {
    UMenEvent::SendEvent(UMenEvent::iv_close);
    engine::Log::Info("----------MiProxy---_HalfInterstitialClose");
    canShowInter = true;
}

void MiProxy::_RewardLoad() { UMenEvent::SendEvent(UMenEvent::rv_load); }
void MiProxy::_RewardFilled() { UMenEvent::SendEvent(UMenEvent::rv_filled); }
void MiProxy::_RewardShow() {
    AdjustWrapper::Track("rv_shown");
    UMenEvent::SendEvent(UMenEvent::rv_show);
    TrackEventManager::Instance()->ShowRV();
    // While a given-up request still owes its answer, a showing is that one's, not the pending one's.
    if (rewardVideoEvent && givenUp_.empty()) {
        rewardVideoEvent->shown = true;
        rewardVideoEvent->since = engine::Time::unscaledTime();
    }
}
void MiProxy::_Rewardclick() {
    AdjustWrapper::Track("rv_click");
    UMenEvent::SendEvent(UMenEvent::rv_click);
}
void MiProxy::_RewardClose() { UMenEvent::SendEvent(UMenEvent::rv_close); }

void MiProxy::_NativeLoad() { UMenEvent::SendEvent(UMenEvent::native_load); }
void MiProxy::_NativeFilled() { UMenEvent::SendEvent(UMenEvent::native_filled); }
void MiProxy::_NativeShow() {
    AdjustWrapper::Track("native_shown");
    UMenEvent::SendEvent(UMenEvent::native_show);
    TrackEventManager::Instance()->ShowNv();
}
// Unlike the other click handlers, this one sends nothing to AdjustWrapper.
void MiProxy::_NativeClick() { UMenEvent::SendEvent(UMenEvent::native_click); }
void MiProxy::_NativeClose() { UMenEvent::SendEvent(UMenEvent::native_close); }

}  // namespace game
