// MiningParts: the island-builder parts the mine contributes (level root, floors with blocks and
// pumps, the pick on the miner, the layout pass, and placeholders for areas not built yet).
// RegisterMiningParts() is called once by the app before any island is built.
#pragma once

#include "game/level/IslandParts.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {

void RegisterMiningParts();

class MiningParts {
public:
    static void BuildLevel(IslandBuildContext& context, const engine::json::Json& section);
    static void BuildFloors(IslandBuildContext& context, const engine::json::Json& section);
    static void CheckFloors(const engine::json::Json& recipe, const engine::json::Json& section,
                            std::vector<std::string>& problems);
    static void BuildPick(IslandBuildContext& context, const engine::json::Json& section);
    static void BuildLayout(IslandBuildContext& context, const engine::json::Json& section);
    static void RegisterPlaceholders();
    // One ground block of a floor recipe entry ("x", "size", "shard", "gems", "material") under `parent`.
    static engine::GameObject& BuildGroundBlock(engine::GameObject& parent, const engine::json::Json& block,
                                                int floorNumber, float mineZ, int index);

    // A static slab [min, max] in x and z with its top at `top`, minus the rectangular holes
    // (shafts). Built as few boxes as the holes allow, deterministically.
    struct Rect {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    static void BuildSlab(engine::GameObject& parent, const std::string& name, const Rect& area,
                          const std::vector<Rect>& holes, float top, float thickness);
    // The holes of a surface or a tunnel, `holes: [{min: [x, z], max: [x, z]}]`; a malformed one is
    // left out rather than cut where nobody meant it.
    static std::vector<Rect> ReadHoles(const engine::json::Json& obj);
    // The parent every part hangs its objects on: the level root, or the scene when there is none.
    static engine::GameObject& MakeChild(IslandBuildContext& context, const std::string& name,
                                         engine::GameObject* parent = nullptr);
};

}  // namespace game
