// Expands an island recipe into scene objects: every registered part in its fixed order, then
// placeholders for sections nobody builds. Called by the level spawner and tests inside a BuildScope.
#pragma once

#include "game/level/IslandParts.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game {

class IslandBuilder {
public:
    static bool LoadRecipe(const std::filesystem::path& file, engine::json::Json& out, std::string* error);
    // Core rules plus every registered part's checker; empty means the recipe is fine.
    static std::vector<std::string> Check(const engine::json::Json& recipe);
    static void Build(engine::Scene& scene, const engine::json::Json& recipe);
};

}  // namespace game
