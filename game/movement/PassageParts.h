// PassageParts: the island parts of the mine's other ways through: the mine shaft from the surface
// down to a floor (`MainTriggerMine` at its mouth and at its foot), mine lifts between deep floors
// (`MineLiftController` with its `OnPlayerTrigger` call buttons), rotation passages that turn the
// camera into a side tunnel (`TriggerRotateCamera`), teleport triggers back to the surface
// (`TriggerTeleported`) and the changing look of a lift's shaft (`LevelMeshChanger`). Registered
// with the movement parts; the checkers report what the builders would skip.
#pragma once

#include "engine/json/Json.h"
#include "game/level/IslandParts.h"

#include <string>
#include <vector>

namespace game {

class LiftController;

class PassageParts {
public:
    static void Register();

    // The shaft lining beside a lift, one look per number of its opened stops.
    static void BuildShaftLooks(engine::GameObject& liftRoot, LiftController& lift, const std::string& name);

    // Names the bot and the tests look the shaft's two ends up by.
    static constexpr const char* kShaftMouth = "ShaftMouth";
    static constexpr const char* kShaftFoot = "ShaftFoot";

private:
    static void BuildMineShafts(IslandBuildContext& context, const engine::json::Json& section);
    static void CheckMineShafts(const engine::json::Json& recipe, const engine::json::Json& section,
                                std::vector<std::string>& problems);
    static void BuildMineLifts(IslandBuildContext& context, const engine::json::Json& section);
    static void CheckMineLifts(const engine::json::Json& recipe, const engine::json::Json& section,
                               std::vector<std::string>& problems);
    static void BuildRotations(IslandBuildContext& context, const engine::json::Json& section);
    static void CheckRotations(const engine::json::Json& recipe, const engine::json::Json& section,
                               std::vector<std::string>& problems);
    static void BuildTeleports(IslandBuildContext& context, const engine::json::Json& section);
    static void CheckTeleports(const engine::json::Json& recipe, const engine::json::Json& section,
                               std::vector<std::string>& problems);
};

}  // namespace game
