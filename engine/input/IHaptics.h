// IHaptics: the device's vibrator and impact feedback as the game uses them. Each platform supplies
// its own (on a phone through the host's vibrator service; on desktop a gamepad's rumble), and the
// app installs it at start-up.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

enum class HapticImpact { Light, Medium };

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Vibrate(int64_t milliseconds) = 0;
    virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
    virtual void Cancel() = 0;
    virtual bool HasVibrator() const = 0;
    // The platform's plain default vibration.
    virtual void VibrateDefault() = 0;
    // Impact feedback; only acts where the platform has it.
    virtual void Impact(HapticImpact impact) = 0;
};

}  // namespace engine
