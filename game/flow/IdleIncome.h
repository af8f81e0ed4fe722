// IdleIncome: balance of the idle-income tank: base capacity, the fullness at which the offline
// income message shows, and the upgrade ladder (production = oil per hour).
#pragma once

#include "game/flow/SettingsUpgradeObject.h"

#include <cstdint>

namespace game {

struct IdleIncome {
    int32_t maxSizeTank = 0;
    float barrierShowDialogWindow = 0.0f;
    SettingsUpgradeObject LevelConfigIncome;
};

}  // namespace game
