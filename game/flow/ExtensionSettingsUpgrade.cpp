#include "game/flow/ExtensionSettingsUpgrade.h"

#include "engine/core/Log.h"

#include <cmath>

namespace game {

SettingsUpgrade ExtensionSettingsUpgrade::GetWithLevel(const std::vector<SettingsUpgrade>& upgrades, int index,
                                                       float multiply) {
    if (upgrades.empty()) {
        engine::Log::Error("GameSettings: upgrade ladder is empty (level {}); using a zero rung", index);
        return {};
    }
    if (index < 0) {
        engine::Log::Warning("GameSettings: negative upgrade level {} read as 0", index);
        index = 0;
    }
    const auto length = static_cast<int>(upgrades.size());
    if (index < length) return upgrades[static_cast<size_t>(index)];
    const float factor = std::pow(multiply, static_cast<float>(index - length + 1));
    const SettingsUpgrade& last = upgrades.back();
    return {last.Cost * static_cast<double>(factor), last.ProductionUpgrade * static_cast<double>(factor)};
}

}  // namespace game
