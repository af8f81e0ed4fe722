// SettingsUpgrade: one rung of an upgrade ladder: its price and what it yields (tank capacity, pick
// damage or income per hour).
#pragma once

namespace game {

struct SettingsUpgrade {
    double Cost = 0.0;
    double ProductionUpgrade = 0.0;
};

}  // namespace game
