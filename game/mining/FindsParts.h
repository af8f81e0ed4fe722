// FindsParts: the island-builder parts of the mine's finds: hand-placed chests, trolleys and pick
// pick-ups, the boosters, and their buttons on the game screen. RegisterFindsParts() is called
// with the mining parts, before any island is built.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/json/Json.h"
#include "game/level/IslandParts.h"
#include "game/mining/FindsTemplates.h"

#include <string>
#include <vector>

namespace game {

void RegisterFindsParts();

class FindsParts {
public:
    static void BuildChests(IslandBuildContext& context, const engine::json::Json& section);
    static void CheckChests(const engine::json::Json& recipe, const engine::json::Json& section,
                            std::vector<std::string>& problems);
    static void BuildChestPoints(IslandBuildContext& context, const engine::json::Json& section);
    static void CheckChestPoints(const engine::json::Json& recipe, const engine::json::Json& section,
                                 std::vector<std::string>& problems);
    static void BuildSecretSpots(IslandBuildContext& context, const engine::json::Json& section);
    static void CheckSecretSpots(const engine::json::Json& recipe, const engine::json::Json& section,
                                 std::vector<std::string>& problems);
    static void BuildBoosters(IslandBuildContext& context, const engine::json::Json& section);
    static void BuildScreen(IslandBuildContext& context, const engine::json::Json& section);
    // The kind of find a hand-placed entry is: the one its "template" builds, else its "kind"; null
    // for one the game does not have.
    static const FindsTemplates::Kind* KindOf(const engine::json::Json& entry);
};

}  // namespace game
