#include "game/ads/AdController.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/ads/MiProxy.h"
#include "game/ads/PellumSauce.h"
#include "game/movement/PlayerInput.h"

namespace game {

void AdController::Start() {
    IsNextLevelLoad = false;
    timer = 0.0f;
    sinceAdvert = 0.0f;
    nextAd = engine::Prefs::HasKey(adData) ? AdShow::Interstitial : AdShow::RateApp;
    engine::Log::Info("=======AdController Start InitBanner");
    MiProxy::getInstance()->InitBanner();
}

bool AdController::ShowReward(std::function<void(bool)> callback) {
    // Without a level scene the answer is tied to the proxy, which lives as long as the app.
    engine::Object* owner = Instance();
    if (!owner) owner = MiProxy::getInstance();
    return ShowReward(*owner, std::move(callback));
}

bool AdController::ShowReward(engine::Object& asker, std::function<void(bool)> callback) {
    if (!PellumSauce::IsRewardedVideoAvailable()) {
        engine::Log::Info("AdController: a rewarded video is still awaited; no second one");
        return false;
    }
    // Counted only past the availability check, so refused requests do not enter the total.
    ++RewardsRequested;
    PellumSauce::ShowRewardedVideo(asker, [callback = std::move(callback)](bool earned) {
        if (earned) {
            ++RewardsPaid;
            if (callback) callback(true);
        }
        // The controller is looked up when the answer arrives, since the asker may outlive it.
        // This runs for unearned answers too, so they also restart the wait.
        if (AdController* self = Instance()) self->OnRewardAnswered();
    });
    // The miner stops while the video plays, as if the finger had been lifted.
    PlayerInput::Release();
    return true;
}

void AdController::OnRewardAnswered() {
    // An advert just watched restarts the waiting time.
    if (nextAd == AdShow::Interstitial || nextAd == AdShow::RateApp) timer = 0.0f;
    sinceAdvert = 0.0f;
}

bool AdController::InterstitialWaitOver() {
    const AdController* self = Instance();
    return self && self->sinceAdvert > self->minTimeToShowInterstitialAd;
}

void AdController::InterstitialAsked() {
    if (AdController* self = Instance()) self->sinceAdvert = 0.0f;
}

void AdController::ShowInterstitialAd(std::function<void()> onComplete, bool, const std::string&) {
    if (dockAdvertWaiting_) {
        engine::Log::Info("AdController: the dock's advert is still up; the second press waits with it");
        return;
    }
    engine::Log::Info("Interstitial11111111111111111111111");
    MiProxy* proxy = MiProxy::getInstance();
    // Counted before the request, in case a host answers within it.
    const int64_t loadsBefore = proxy->interstitialLoads;
    const int64_t shownBefore = proxy->interstitialsShown;
    const int64_t closedBefore = proxy->interstitialsClosed;
    proxy->ShowInterstitial();
    sinceAdvert = 0.0f;
    dockAdvertWaiting_ = true;
    const double asked = engine::Time::unscaledTime();
    // Over, once the advert has closed, once the host has answered without showing one, or once it
    // has kept still for too long.
    auto over = [asked, loadsBefore, shownBefore, closedBefore] {
        const MiProxy* p = MiProxy::Existing();
        if (!p || p->interstitialsClosed > closedBefore) return true;
        const double waited = engine::Time::unscaledTime() - asked;
        // A shown advert's opening messages come together: a load alone is the answer of no fill.
        const bool noFill = p->interstitialLoads > loadsBefore;
        if (p->interstitialsShown == shownBefore && (noFill || waited > kInterstitialAnswerSeconds)) return true;
        return waited > kInterstitialShowingSeconds;
    };
    dockAdvertOver_ = std::move(over);
    afterDockAdvert_ = std::move(onComplete);
}

bool AdController::FinishDockAdvert() {
    if (!dockAdvertWaiting_ || !dockAdvertOver_ || !dockAdvertOver_()) return false;
    std::function<void()> then = std::move(afterDockAdvert_);
    dockAdvertOver_ = nullptr;
    afterDockAdvert_ = nullptr;
    dockAdvertWaiting_ = false;
    if (then) then();
    return true;
}

void AdController::SetIsSomethingImproved(bool value) {
    AdController* self = Instance();
    if (!self) return;
    self->isSomethingImproved = value;
    if (value) self->RateAppStep();
}

void AdController::SetMinTimeToShowInterstitial(int seconds) {
    // The value lives in the instance, so a call made between levels is dropped, not kept for the
    // next one.
    if (AdController* self = Instance()) self->minTimeToShowInterstitialAd = static_cast<float>(seconds);
    else engine::Log::Warning("AdController: no level scene is up; the interstitial interval stays");
}

void AdController::SetMaxTimeToShowInterstitial(int seconds) {
    if (AdController* self = Instance()) self->maxTimeToShowInterstitialAd = static_cast<float>(seconds);
    else engine::Log::Warning("AdController: no level scene is up; the interstitial interval stays");
}

void AdController::StartInterstitialAd() {
    nextAd = AdShow::Interstitial;
    timer = 0.0f;
}

void AdController::StartWaitingShowRateApp() {
    nextAd = AdShow::RateApp;
    timer = 0.0f;
}

void AdController::RateAppStep() {
    // The step needs both an upgrade and the elapsed waiting time. isShowRateApp is set before the
    // delay begins, so a second trigger during those three seconds cannot start another coroutine.
    if (IsNextLevelLoad || isShowRateApp || !isSomethingImproved || !isRateAppTimePassed) return;
    isShowRateApp = true;
    // No rating prompt exists on this channel: only the state and the key move on.
    StartCoroutine([](AdController* self) -> engine::Routine {
        // self is a parameter, not a capture: the coroutine frame keeps its own copy of
        // parameters, while captures would die with the temporary lambda at the first suspension.
        co_await engine::WaitRealSeconds{kRateAppDelaySeconds};
        self->StartInterstitialAd();
        engine::Prefs::SetString(adData, "RateApp is showed");
    }(this));
}

void AdController::Update() {
    // The passage may end this island's scene, and this object with it.
    if (FinishDockAdvert()) return;
    // Game time: it stands still while an advert or the pause menu is up.
    sinceAdvert += engine::Time::deltaTime();
    if (nextAd == AdShow::Premium) return;
    timer += engine::Time::deltaTime();
    if (nextAd == AdShow::RateApp) {
        if (isShowRateApp) return;
        if (isRateAppTimePassed && timer > timeToForciblyShowRateApp) {
            isSomethingImproved = true;
            RateAppStep();
        } else if (timer > timeToShowRateApp) {
            isRateAppTimePassed = true;
            if (isSomethingImproved) RateAppStep();
        }
    } else if (nextAd == AdShow::Interstitial) {
        if (timer > minTimeToShowInterstitialAd && !isShowInterstitial) isInterstitialDoneShow = true;
    }
}

}  // namespace game
