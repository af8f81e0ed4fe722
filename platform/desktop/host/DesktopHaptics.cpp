#include "platform/desktop/host/DesktopHaptics.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/input/Input.h"

namespace platform {

namespace {
// A gamepad stands in for the phone's motor; short taps use the light motor more than the heavy one.
void Rumble(float low, float high, int64_t milliseconds) {
    if (milliseconds <= 0) return;
    engine::Input::Current().Rumble(low, high, static_cast<uint32_t>(std::min<int64_t>(milliseconds, 5000)));
}
}  // namespace

void DesktopHaptics::Vibrate(int64_t milliseconds) {
    calls.push_back(fmt::format("vibrate {}", milliseconds));
    Rumble(0.6f, 0.6f, milliseconds);
}

void DesktopHaptics::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    calls.push_back(fmt::format("pattern {} {}", pattern.size(), repeat));
}

void DesktopHaptics::Cancel() { calls.push_back("cancel"); }

void DesktopHaptics::VibrateDefault() {
    calls.push_back("default");
    Rumble(0.6f, 0.6f, 200);
}

void DesktopHaptics::Impact(engine::HapticImpact impact) {
    calls.push_back(impact == engine::HapticImpact::Light ? "impact light" : "impact medium");
    if (impact == engine::HapticImpact::Light) Rumble(0.2f, 0.5f, 20);
    else Rumble(0.5f, 0.8f, 40);
}

}  // namespace platform
