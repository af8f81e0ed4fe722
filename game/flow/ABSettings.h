// ABSettings: the cohort feature flags (a scene singleton on the settings object of every level
// scene). Authored with the scene; the cohort's variant may change them at start-up. Every reader
// goes through the static properties, which read the live scene's flags, or the code defaults
// when no level scene is up (so a panel built alone in a test still reads sane values).
#pragma once

#include "game/flow/Singleton.h"

namespace game {

class ABSettings : public Singleton<ABSettings> {
public:
    // Scene values. Vibration is on unless a scene says otherwise; the rest start off.
    bool isReward = false;
    bool isPumpBuyCredit = false;
    bool isPumpFreeMine = false;
    bool isPumpMineReworded = false;
    bool isVibrationEnabled = true;
    bool isMoreBoosters = false;
    bool isCheckInternetConnection = false;
    bool isSound = false;

    // Reward-video buttons of the mine-upgrade, tool and idle-income panels.
    static bool IsReward() { return Read(&ABSettings::isReward); }
    static void IsReward(bool value) { Write(&ABSettings::isReward, value); }
    // The oil-pump panel may buy on credit.
    static bool IsPumpBuyCredit() { return Read(&ABSettings::isPumpBuyCredit); }
    static void IsPumpBuyCredit(bool value) { Write(&ABSettings::isPumpBuyCredit, value); }
    // Pumps cost nothing.
    static bool IsPumpFreeMine() { return Read(&ABSettings::isPumpFreeMine); }
    static void IsPumpFreeMine(bool value) { Write(&ABSettings::isPumpFreeMine, value); }
    // The oil-pump panel offers a reward-video button.
    static bool IsPumpMineReworded() { return Read(&ABSettings::isPumpMineReworded); }
    static void IsPumpMineReworded(bool value) { Write(&ABSettings::isPumpMineReworded, value); }
    // The vibration button is shown.
    static bool IsVibration() { return Read(&ABSettings::isVibrationEnabled); }
    static void IsVibration(bool value) { Write(&ABSettings::isVibrationEnabled, value); }
    // The chest spawner fills every spot.
    static bool IsMoreBoosters() { return Read(&ABSettings::isMoreBoosters); }
    static void IsMoreBoosters(bool value) { Write(&ABSettings::isMoreBoosters, value); }
    // The connectivity watch runs.
    static bool IsCheckInternetConnection() { return Read(&ABSettings::isCheckInternetConnection); }
    static void IsCheckInternetConnection(bool value) { Write(&ABSettings::isCheckInternetConnection, value); }
    // Sound is on at scene start and the sound button is shown.
    static bool IsSound() { return Read(&ABSettings::isSound); }
    static void IsSound(bool value) { Write(&ABSettings::isSound, value); }

    // Reads the scene values authored for every level scene (content/settings/ab_settings.json);
    // a missing file, a bad member or an unknown flag is logged and leaves that flag as it was.
    void ApplyAuthored();

private:
    static bool Read(bool ABSettings::*flag);
    static void Write(bool ABSettings::*flag, bool value);
};

}  // namespace game
