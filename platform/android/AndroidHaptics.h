// AndroidHaptics: the phone's vibrator, reached through the host: the player class's current
// activity gives the "vibrator" system service, which is kept for the life of the app. Android
// has no impact-feedback service of the kind the game's light and medium taps ask for, so those
// do nothing beyond the short vibration that goes with them. Main loop only.
#pragma once

#include <optional>

#include "engine/host/HostValue.h"
#include "engine/input/IHaptics.h"

namespace platform {

class AndroidHaptics : public engine::IHaptics {
public:
    static constexpr int64_t kDefaultMilliseconds = 400;

    ~AndroidHaptics() override;

    void Vibrate(int64_t milliseconds) override;
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;
    void Cancel() override;
    bool HasVibrator() const override;
    void VibrateDefault() override;
    void Impact(engine::HapticImpact) override {}

private:
    // The vibrator service, asked for on first use; empty when the host has none.
    const engine::HostObject* Vibrator() const;
    void Call(const char* method, const char* signature, const engine::HostArgs& args) const;

    mutable std::optional<engine::HostObject> vibrator_;
    mutable bool asked_ = false;
};

}  // namespace platform
