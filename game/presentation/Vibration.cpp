/*
 * Forwards vibration requests to one shared IHaptics. The two haptic taps check the player's
 * switch and the cohort; the plain calls below them do not, so that decision rests with their
 * callers.
 */
#include "game/presentation/Vibration.h"

#include "game/presentation/DesktopHaptics.h"
#include "game/flow/ABSettings.h"

namespace game {

namespace {
std::shared_ptr<IHaptics>& Current() {
    static std::shared_ptr<IHaptics> haptics = std::make_shared<DesktopHaptics>();
    return haptics;
}
}  // namespace

void Vibration::SetHaptics(std::shared_ptr<IHaptics> haptics) {
    // Null installs a fresh desktop one, so Haptics() has an object to dereference. The swap can
    // destroy the old object, so don't keep a reference from Haptics() across it.
    Current() = haptics ? std::move(haptics) : std::make_shared<DesktopHaptics>();
}

IHaptics& Vibration::Haptics() { return *Current(); }

void Vibration::VibrateHaptic() {
    if (!Enable || !ABSettings::IsVibration()) return;
    Haptics().Vibrate(kTapMilliseconds);
    Haptics().Impact(HapticImpact::Light);
}

void Vibration::VibrateHapticMedium() {
    if (!Enable || !ABSettings::IsVibration()) return;
    Haptics().Vibrate(kTapMilliseconds);
    Haptics().Impact(HapticImpact::Medium);
}

void Vibration::Vibrate(int64_t milliseconds) { Haptics().Vibrate(milliseconds); }
void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) { Haptics().Vibrate(pattern, repeat); }
void Vibration::Cancel() { Haptics().Cancel(); }
bool Vibration::HasVibrator() { return Haptics().HasVibrator(); }
void Vibration::Vibrate() { Haptics().VibrateDefault(); }

}  // namespace game
