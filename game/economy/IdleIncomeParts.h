// IdleIncomeParts: the island parts of the idle-income station: the station with its tank, its
// collection, panel and hum volumes ("idleIncome" section), and its panel on the game screen.
// Registered once at start-up, like every area's parts.
#pragma once

namespace game {

void RegisterIdleIncomeParts();

}  // namespace game
