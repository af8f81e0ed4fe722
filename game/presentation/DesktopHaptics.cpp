#include "game/presentation/DesktopHaptics.h"

#include <fmt/format.h>

namespace game {

void DesktopHaptics::Vibrate(int64_t milliseconds) { calls.push_back(fmt::format("vibrate {}", milliseconds)); }

void DesktopHaptics::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    calls.push_back(fmt::format("pattern {} {}", pattern.size(), repeat));
}

void DesktopHaptics::Cancel() { calls.push_back("cancel"); }

void DesktopHaptics::VibrateDefault() { calls.push_back("default"); }

void DesktopHaptics::Impact(HapticImpact impact) {
    calls.push_back(impact == HapticImpact::Light ? "impact light" : "impact medium");
}

}  // namespace game
