// SettingsUpgradeObject: an upgrade ladder and its growth factor beyond the last rung.
#pragma once

#include "game/flow/SettingsUpgrade.h"

#include <vector>

namespace game {

struct SettingsUpgradeObject {
    std::vector<SettingsUpgrade> Upgrade;
    float Multiply = 0.0f;
};

}  // namespace game
