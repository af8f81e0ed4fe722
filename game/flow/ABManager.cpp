/*
 * Applies the player's cohort variant at wake-up. The stored app version and cohort decide between
 * taking the cohort afresh and re-applying the stored one; only the fresh path writes the cohort.
 */
#include "game/flow/ABManager.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/ads/HostAppInfo.h"
#include "game/ads/PellumSauce.h"
#include "game/flow/StoreKeys.h"

namespace game {

void ABManager::Awake() {
    const std::string appVersion = HostAppInfo::GetVersionName();
    if (engine::Prefs::HasKey(StoreKeys::ABVersion)) {
        const std::string stored = engine::Prefs::GetString(StoreKeys::ABVersion);
        if (engine::Prefs::GetString(StoreKeys::AppVersion) != appVersion) TakeAfresh();
        else if (stored != PellumSauce::GetPlayerCohort()) TakeAfresh();
        else ReApply(stored);
    } else {
        TakeAfresh();
    }
    // Written last, because the comparison above needs the version of the previous run.
    engine::Prefs::SetString(StoreKeys::AppVersion, appVersion);
}

ABVersion* ABManager::Find(const std::string& cohort) {
    for (ABVersion& v : ABVersions)
        if (v.version == cohort) return &v;
    return nullptr;
}

void ABManager::TakeAfresh() {
    const std::string cohort = PellumSauce::GetPlayerCohort();
    if (cohort.empty()) return;  // no cohort: the scene plays as authored, nothing is stored
    if (ABVersion* variant = Find(cohort)) {
        engine::Log::Info("ABManager: cohort {} takes its variant", cohort);
        variant->ExecuteAll();
    } else {
        engine::Log::Info("ABManager: cohort {} has no variant; the scene plays as authored", cohort);
    }
    // Stored even when no variant matched, so the next start with the same version and cohort
    // takes the ReApply path, which then finds nothing and changes nothing.
    engine::Prefs::SetString(StoreKeys::ABVersion, cohort);
}

void ABManager::ReApply(const std::string& cohort) {
    if (ABVersion* variant = Find(cohort)) variant->ExecuteAll();
}

}  // namespace game
