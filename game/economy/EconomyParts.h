// EconomyParts: the island-builder parts of the economy: the oil and gem shops and the tool shop,
// the mine-upgrade stand, every pump's model, label and volume, the money and upgrade effects, and
// the purchase panels on the game screen. RegisterEconomyParts() is called once by the app.
#pragma once

#include <string>
#include <vector>

#include "game/level/IslandParts.h"

namespace game {

void RegisterEconomyParts();

class EconomyParts {
public:
    static void BuildShops(IslandBuildContext& context, const engine::json::Json& section);
    static void CheckShops(const engine::json::Json& recipe, const engine::json::Json& section,
                           std::vector<std::string>& problems);
    static void BuildStands(IslandBuildContext& context, const engine::json::Json& section);
    static void CheckStands(const engine::json::Json& recipe, const engine::json::Json& section,
                            std::vector<std::string>& problems);
    // Dresses the pumps the floors part made: model, oil gauge, stream, label, pipe and volume.
    static void BuildPumps(IslandBuildContext& context, const engine::json::Json& section);
    // Panels and effects, on the game screen the presentation part made.
    static void BuildScreen(IslandBuildContext& context, const engine::json::Json& section);
};

}  // namespace game
