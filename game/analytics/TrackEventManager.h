// TrackEventManager: turns the player's first day into attribution events: play-time milestones,
// advert counts, the next-day return and the milestones of players under 18. A persistent
// singleton on "DDOL", made with the first level scene; everything it counts lives in the store.
#pragma once

#include <optional>
#include <string>

#include "engine/core/WallClock.h"
#include "game/analytics/AdvData.h"
#include "game/flow/MonoSingleton.h"

namespace game {

class TrackEventManager : public MonoSingleton<TrackEventManager> {
public:
    static constexpr int ECPM_ADV_COUNT = 8;
    static constexpr int Play15minMinToSeconds = 900;
    static constexpr int Play30minMinToSeconds = 1800;
    static constexpr int Play45minMinToSeconds = 2700;

    std::optional<AdvData> advData;
    bool isWebResult = false;
    float ecpm = 0.0f;
    double playedTimeSeconds = 0.0;
    engine::DateTime lastRecordData;
    engine::DateTime FristLoginTime;

    // One rewarded video, interstitial or native advert has been shown.
    void ShowRV();
    void ShowIV();
    void ShowNv();
    void OnCompleteLevel(int currentLevel);
    bool isNewDay();

    // The anti-addiction check's milestones; the once-only ones are evaluated a single time per device.
    void Detection_Install_18();
    void Detection_install_18_popup();
    void Detection_Second_stay_18();
    void Detection_Second_stay_18_popup();
    void Detection_opentimes_18();
    void Detection_playtime_18(const std::string& timeSpan);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool milestoneSent_[3] = {false, false, false};
    void NextDayCheck();
    void CombinedCheck();
    // Counts the adverts toward the revenue request of the eighth advert of the first day.
    void StartRevenueCheck();
    bool WithinFirstAdvertDay() const;
    void OnceOnly(const char* key, bool condition, const char* event);
    engine::DateTime EnsureFirstLogin();
};

}  // namespace game
