// ABSettings: the cohort's feature flags (a scene singleton on the settings object of every level
// scene). The rest of the game reads them through the static properties; the cohort's variant
// sets them at start-up. Without a settings object in the scene the authored defaults answer.
#pragma once

#include "game/flow/Singleton.h"

namespace game {

class ABSettings : public Singleton<ABSettings> {
public:
    // Authored with the scene. Vibration is on by code; the island scenes author sound on.
    bool isReward = false;
    bool isPumpBuyCredit = false;
    bool isPumpFreeMine = false;
    bool isPumpMineReworded = false;
    bool isVibrationEnabled = true;
    bool isMoreBoosters = false;
    bool isCheckInternetConnection = false;
    bool isSound = false;

    static bool IsReward() { return Read(&ABSettings::isReward); }
    static void IsReward(bool v) { Write(&ABSettings::isReward, v); }
    static bool IsPumpBuyCredit() { return Read(&ABSettings::isPumpBuyCredit); }
    static void IsPumpBuyCredit(bool v) { Write(&ABSettings::isPumpBuyCredit, v); }
    static bool IsPumpFreeMine() { return Read(&ABSettings::isPumpFreeMine); }
    static void IsPumpFreeMine(bool v) { Write(&ABSettings::isPumpFreeMine, v); }
    static bool IsPumpMineReworded() { return Read(&ABSettings::isPumpMineReworded); }
    static void IsPumpMineReworded(bool v) { Write(&ABSettings::isPumpMineReworded, v); }
    static bool IsVibration() { return Read(&ABSettings::isVibrationEnabled); }
    static void IsVibration(bool v) { Write(&ABSettings::isVibrationEnabled, v); }
    static bool IsMoreBoosters() { return Read(&ABSettings::isMoreBoosters); }
    static void IsMoreBoosters(bool v) { Write(&ABSettings::isMoreBoosters, v); }
    static bool IsCheckInternetConnection() { return Read(&ABSettings::isCheckInternetConnection); }
    static void IsCheckInternetConnection(bool v) { Write(&ABSettings::isCheckInternetConnection, v); }
    static bool IsSound() { return Read(&ABSettings::isSound); }
    static void IsSound(bool v) { Write(&ABSettings::isSound, v); }

private:
    static bool Read(bool ABSettings::*flag) {
        static const ABSettings defaults;
        const ABSettings* live = Instance();
        return (live ? live : &defaults)->*flag;
    }
    static void Write(bool ABSettings::*flag, bool value) {
        if (ABSettings* live = Instance()) live->*flag = value;
    }
};

}  // namespace game
