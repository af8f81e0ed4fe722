// ExtensionSettingsUpgrade: the ladder lookup shared by the balloon, pick and idle-income ladders;
// rungs beyond the authored ones grow the last rung geometrically.
#pragma once

#include "game/flow/SettingsUpgrade.h"

#include <vector>

namespace game {

class ExtensionSettingsUpgrade {
public:
    // index < size: that rung. Beyond: the last rung times multiply^(index - size + 1), the power in
    // 32-bit float and the products in double. An empty ladder logs and yields a zero rung; a
    // negative index logs and reads as 0.
    static SettingsUpgrade GetWithLevel(const std::vector<SettingsUpgrade>& upgrades, int index, float multiply);
};

}  // namespace game
