// CharacterHooks: what the currency record reads from and writes to classes of other areas
// (the pick model in the miner's hand, the vibration switch). Those areas install their
// functions at start-up; until then the values are only remembered here.
#pragma once

#include <functional>

namespace game {

class CharacterHooks {
public:
    static inline std::function<void(int)> setActiveNewPick;
    static inline std::function<int()> currentPickIndex;
    static inline std::function<void(bool)> setVibrationEnable;
    static inline std::function<bool()> vibrationEnable;

    static void SetActiveNewPick(int index) {
        pickIndex_ = index;
        if (setActiveNewPick) setActiveNewPick(index);
    }
    static int CurrentPickIndex() { return currentPickIndex ? currentPickIndex() : pickIndex_; }
    static void SetVibrationEnable(bool on) {
        vibration_ = on;
        if (setVibrationEnable) setVibrationEnable(on);
    }
    static bool VibrationEnable() { return vibrationEnable ? vibrationEnable() : vibration_; }

private:
    static inline int pickIndex_ = 0;
    static inline bool vibration_ = false;
};

}  // namespace game
