// Vibration: the device vibration the game asks for (static). Short haptic taps on sales and hits,
// medium ones on upgrades, only while the player's switch and the cohort both allow it. Works over the
// platform's IHaptics, which the app installs at start-up (nothing vibrates until then).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/IHaptics.h"

namespace game {

class Vibration {
public:
    // The player's switch: off when the app starts.
    static inline bool Enable = false;

    static void SetHaptics(std::shared_ptr<engine::IHaptics> haptics);
    // Null until one is installed.
    static engine::IHaptics* Haptics();

    static void VibrateHaptic();
    static void VibrateHapticMedium();
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator();
    static void Vibrate();

    static constexpr int64_t kTapMilliseconds = 5;
};

}  // namespace game
