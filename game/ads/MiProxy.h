// MiProxy: the game's end of the channel's advert conversation with the phone host. Lives on the
// object "MiProxy", which survives scene loads and is made on first use; asks the host's proxy for
// adverts by name, hears the host's callback messages (through the bridge's fixed table), counts
// them into the analytics and hands a rewarded video's result to whoever asked for it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/host/HostValue.h"

namespace game {

class MiProxy : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "MiProxy";
    static constexpr const char* kProxyClass = "com.norvik.MainProxy";
    static constexpr const char* kProxyType = "Lcom/norvik/MainProxy;";
    // A host that has not shown the video this long after the request never will: the request
    // closes as failed so the player is never left waiting.
    static constexpr double kRewardAnswerSeconds = 10.0;
    // Once the video is on screen the player may watch it for this long before it is given up.
    static constexpr double kRewardShowingSeconds = 180.0;

    static MiProxy* getInstance();
    // The instance if it exists; never creates one.
    static MiProxy* Existing() { return inst.Get(); }

    void InitBanner();
    void ShowBanner();
    void CloseBanner();
    void RefreshBanner();
    // The callbacks are not used: the host's close messages say when an interstitial is done.
    void ShowInterstitial(std::function<void()> callback = {});
    void ShowHalfInterstitial(std::function<void()> callback = {});
    void ShowNative();
    void CloseNative();
    // `callback` hears the result exactly once, unless `owner` is gone by then (the answer is
    // dropped) or a request is already pending (the new one is dropped unanswered). `tag` is unused.
    // Each request has its own number. The host's answers name none, so they are matched in order:
    // the answer still owed for a request the game gave up on is that request's, logged and paid
    // to nobody, never to the request that came after it.
    void ShowRewardedVideo(engine::Object& owner, std::function<void(bool)> callback, const std::string& tag = {});
    bool IsRewardPending() const { return rewardVideoEvent.has_value(); }
    // The number of the pending request (0: none), and how many given-up ones still owe an answer.
    uint64_t PendingRewardId() const { return rewardVideoEvent ? rewardVideoEvent->id : 0; }
    size_t GivenUpRewards() const { return givenUp_.size(); }

    // Seconds counted toward the next half-screen interstitial, and whether one may be asked for.
    float t = 0.0f;
    bool canShowInter = false;
    // Full-screen interstitials the host reported loading (also its whole answer when it has none
    // to show), on screen and closed in this run.
    int64_t interstitialLoads = 0;
    int64_t interstitialsShown = 0;
    int64_t interstitialsClosed = 0;
    // The interstitial count milestones on "_InterShowCount" (the mediation wrapper counts too).
    static void CountInterstitialShown();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The host's callback messages.
    void _rewardVideoComplete();
    void _rewardVideoError();
    void _BannerShow();
    void _BannerLoad();
    void _BannerFilled();
    void _BannerClose();
    void _BannerClick();
    void _InterstitialLoad();
    void _InterstitialFilled();
    void _InterstitialShow();
    void _InterstitialClick();
    void _InterstitialClose();
    void _HalfInterstitialLoad();
    void _HalfInterstitialFilled();
    void _HalfInterstitialClose();
    void _RewardLoad();
    void _RewardFilled();
    void _RewardShow();
    void _Rewardclick();
    void _RewardClose();
    void _NativeLoad();
    void _NativeFilled();
    void _NativeShow();
    void _NativeClick();
    void _NativeClose();

    // "SDK LOG Info:" and the text.
    static void ProxyLog(const std::string& text);

private:
    struct RewardReceiver {
        uint64_t id = 0;
        engine::Ref<engine::Object> owner;
        std::function<void(bool)> callback;
        double since = 0.0;  // real time of the request, or of the video's showing
        bool shown = false;
    };
    struct GivenUp {
        uint64_t id = 0;
        double since = 0.0;  // real time it was given up
    };

    void callAndroid(const std::string& method, const engine::HostArgs& args = {});
    void AnswerReward(bool earned);
    // An answer from the host: true when it was owed to a request already given up (and used up).
    bool TakeGivenUpAnswer(const char* message);
    // Whether a half-screen advert may come now: not during the passage to the next island, nor
    // over a screen that holds the player.
    static bool HalfScreenAllowed();

    static inline engine::Ref<MiProxy> inst;
    std::optional<engine::HostObject> jo;  // the host proxy's instance, fetched on first call
    std::optional<RewardReceiver> rewardVideoEvent;
    std::deque<GivenUp> givenUp_;
    uint64_t nextRewardId_ = 1;
};

}  // namespace game
