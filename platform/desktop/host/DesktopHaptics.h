// DesktopHaptics: a desktop has no vibrator: a connected gamepad rumbles instead, and every call is
// recorded (tests read the record).
#pragma once

#include <string>
#include <vector>

#include "engine/input/IHaptics.h"

namespace platform {

class DesktopHaptics : public engine::IHaptics {
public:
    void Vibrate(int64_t milliseconds) override;
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;
    void Cancel() override;
    bool HasVibrator() const override { return false; }
    void VibrateDefault() override;
    void Impact(engine::HapticImpact impact) override;

    // "vibrate 5", "pattern 3 -1", "cancel", "default", "impact light", "impact medium".
    std::vector<std::string> calls;
};

}  // namespace platform
