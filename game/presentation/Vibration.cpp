#include "game/presentation/Vibration.h"

#include "engine/core/Log.h"
#include "game/flow/ABSettings.h"

namespace game {

namespace {
std::shared_ptr<engine::IHaptics>& Current() {
    static std::shared_ptr<engine::IHaptics> haptics;
    return haptics;
}

// Until the app installs the platform's vibrator nothing vibrates; said once, so a build that
// forgot it shows in the log.
engine::IHaptics* Installed() {
    static bool told = false;
    if (!Current() && !told) {
        told = true;
        engine::Log::Warning("Vibration: no vibrator was installed; the device does not vibrate");
    }
    return Current().get();
}
}  // namespace

void Vibration::SetHaptics(std::shared_ptr<engine::IHaptics> haptics) { Current() = std::move(haptics); }

engine::IHaptics* Vibration::Haptics() { return Installed(); }

void Vibration::VibrateHaptic() {
    if (!Enable || !ABSettings::IsVibration()) return;
    if (engine::IHaptics* haptics = Installed()) {
        haptics->Vibrate(kTapMilliseconds);
        haptics->Impact(engine::HapticImpact::Light);
    }
}

void Vibration::VibrateHapticMedium() {
    if (!Enable || !ABSettings::IsVibration()) return;
    if (engine::IHaptics* haptics = Installed()) {
        haptics->Vibrate(kTapMilliseconds);
        haptics->Impact(engine::HapticImpact::Medium);
    }
}

void Vibration::Vibrate(int64_t milliseconds) {
    if (engine::IHaptics* haptics = Installed()) haptics->Vibrate(milliseconds);
}
void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (engine::IHaptics* haptics = Installed()) haptics->Vibrate(pattern, repeat);
}
void Vibration::Cancel() {
    if (engine::IHaptics* haptics = Installed()) haptics->Cancel();
}
bool Vibration::HasVibrator() {
    engine::IHaptics* haptics = Installed();
    return haptics && haptics->HasVibrator();
}
void Vibration::Vibrate() {
    if (engine::IHaptics* haptics = Installed()) haptics->VibrateDefault();
}

}  // namespace game
