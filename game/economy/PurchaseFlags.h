// PurchaseFlags: the cohort switches the economy's panels read when they decide how a pump, a
// floor or a tool is paid for (money, credit or a rewarded video). Read at panel set-up and on
// every refresh; the values are the scene's defaults until the cohort settings supply their own.
#pragma once

namespace game {

class PurchaseFlags {
public:
    static bool IsPumpFreeMine() { return isPumpFreeMine; }
    static bool IsPumpMineReworded() { return isPumpMineReworded; }
    static bool IsPumpBuyCredit() { return isPumpBuyCredit; }
    static bool IsReward() { return isReward; }

    // The defaults of the scene; tests and the cohort step change them.
    static inline bool isPumpFreeMine = false;
    static inline bool isPumpMineReworded = false;
    static inline bool isPumpBuyCredit = false;
    static inline bool isReward = false;

    static void ResetDefaults() { isPumpFreeMine = isPumpMineReworded = isPumpBuyCredit = isReward = false; }
};

}  // namespace game
