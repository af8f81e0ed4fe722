// AdController: the game's one door to adverts (a scene singleton of every level scene). Purchase
// panels and boosters ask it for a rewarded video; the dock asks it for the interstitial. At level
// start it sets up the channel banner; each frame it keeps the publisher's interstitial and
// rate-the-app timers, which cohorts may change.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "game/ads/AdShow.h"
#include "game/flow/Singleton.h"

namespace game {

class AdController : public Singleton<AdController> {
public:
    static constexpr const char* adData = "ShowAppRate";
    static constexpr float kRateAppDelaySeconds = 3.0f;

    // Authored timers, seconds.
    float timeToShowRateApp = 180.0f;
    float timeToForciblyShowRateApp = 600.0f;
    float minTimeToShowInterstitialAd = 30.0f;
    float maxTimeToShowInterstitialAd = 90.0f;

    float timer = 0.0f;
    AdShow nextAd = AdShow::RateApp;
    bool isShowRateApp = false;
    bool isSomethingImproved = false;
    bool isRateAppTimePassed = false;
    bool isInterstitialDoneShow = false;
    bool isShowInterstitial = false;
    // Seconds of play since the island started or the last advert (a video, an interstitial).
    float sinceAdvert = 0.0f;

    // Runs the rewarded request and returns true; the callback runs once, with true, only when the
    // reward was earned (a failed or skipped video calls nothing). Returns false, and never calls
    // back, while an earlier video's outcome is still awaited. The answer is dropped if the level
    // scene is gone by then.
    static bool ShowReward(std::function<void(bool)> callback);
    // The same, but the answer is dropped as soon as `asker` (the asking panel) is gone.
    static bool ShowReward(engine::Object& asker, std::function<void(bool)> callback);
    // The dock's interstitial. onComplete (the passage) runs once the advert has closed, so the
    // voyage's fade and the boat never run under it: at the host's next answer when it shows none,
    // and at the latest kInterstitialAnswerSeconds after the request without any answer or
    // kInterstitialShowingSeconds with the advert up. A second request while one waits is dropped.
    void ShowInterstitialAd(std::function<void()> onComplete, bool ignoreConditions, const std::string& tag);
    static constexpr double kInterstitialAnswerSeconds = 1.0;
    static constexpr double kInterstitialShowingSeconds = 180.0;
    bool DockAdvertWaiting() const { return dockAdvertWaiting_; }

    // A paid upgrade happened: may start the rate-app step.
    static void SetIsSomethingImproved(bool value);
    // Called after every purchase; it has no effect.
    static void IsTrigger() {}
    static void SetMinTimeToShowInterstitial(int seconds);
    static void SetMaxTimeToShowInterstitial(int seconds);
    void StartInterstitialAd();
    void StartWaitingShowRateApp();
    // A half-screen interstitial may come: an island is under way and at least
    // minTimeToShowInterstitialAd seconds of it were played since it opened or since the last
    // advert, so none comes on arrival, over the island's opening fade or right after another.
    static bool InterstitialWaitOver();
    // An interstitial was asked for: the wait starts again.
    static void InterstitialAsked();

    // Set by the voyage; blocks the rate-app step.
    static inline bool IsNextLevelLoad = false;

    // Rewarded videos asked for and rewards paid in this run (the run report reads them).
    static inline int64_t RewardsRequested = 0;
    static inline int64_t RewardsPaid = 0;

private:
    // Runs the passage once the dock's advert is over; true when it ran.
    bool FinishDockAdvert();

    bool dockAdvertWaiting_ = false;
    std::function<bool()> dockAdvertOver_;
    std::function<void()> afterDockAdvert_;

    void Start() override;
    void Update() override;

private:
    void RateAppStep();
    void OnRewardAnswered();
};

}  // namespace game
