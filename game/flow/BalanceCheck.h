// CheckBalance: the content check of the balance tables, run by the content tests and after loading
// at start-up. Lists every table the lookups could not serve; an empty list means usable.
#pragma once

#include "game/flow/GameSettingsData.h"

#include <string>
#include <vector>

namespace game {

// `pumpHoleCount`: how many pump positions the islands use (highest hole index + 1); oilValues
// must have an entry for each. Bounded tables (costOpenLevel, LevelFloorUpgrade) may be empty.
std::vector<std::string> CheckBalance(const GameSettingsData& data, int pumpHoleCount = 1);

}  // namespace game
