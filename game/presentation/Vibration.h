// Vibration: the device vibration the game asks for (static). Short haptic taps on sales and hits,
// medium ones on upgrades, only while the player's switch and the cohort both allow it. Works over an
// IHaptics that the app installs (the desktop one, which records, until then).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/presentation/IHaptics.h"

namespace game {

class Vibration {
public:
    // The player's switch: off when the app starts.
    static inline bool Enable = false;

    static void SetHaptics(std::shared_ptr<IHaptics> haptics);
    static IHaptics& Haptics();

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
