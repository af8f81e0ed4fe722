// IslandLook: how one island is lit and painted, read from content/looks/island_NN.json when the
// island is built: the sky and the sun over the surface, the dark and the lamps of the mine, the
// rock's colours and strata, the timber of its supports and fences (the grass's own paint and props
// are the recipe's level.look, read by IslandMesh). Every field is checked as it is read; a bad or
// missing one is logged and keeps the default, so an island always draws.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Json.h"

namespace game {

class IslandLook {
public:
    // The surface.
    glm::vec3 skyTop{0.36f, 0.62f, 0.92f};
    glm::vec3 skyHorizon{0.78f, 0.89f, 0.98f};
    glm::vec3 sunColour{1.0f, 0.95f, 0.86f};
    glm::vec3 sunDirection{0.45f, -1.0f, 0.55f};  // the way the light travels
    glm::vec3 skyAmbient{0.42f, 0.46f, 0.55f};
    glm::vec3 groundAmbient{0.3f, 0.27f, 0.2f};
    glm::vec3 sea{0.16f, 0.5f, 0.76f};
    // The mine.
    glm::vec3 mineAmbient{0.3f, 0.28f, 0.27f};
    glm::vec3 mineGroundAmbient{0.16f, 0.13f, 0.11f};
    float mineSun = 0.45f;  // share of the sun that still reaches the cut face
    glm::vec3 lampColour{1.0f, 0.87f, 0.73f};
    float lampRadius = 7.0f;
    float lampSpacing = 6.0f;  // metres between lamp posts along a tunnel
    glm::vec4 rock{0.36f, 0.28f, 0.22f, 1.0f};
    glm::vec4 rockDark{0.25f, 0.19f, 0.15f, 1.0f};
    glm::vec4 tunnelFloor{0.45f, 0.34f, 0.25f, 1.0f};
    std::vector<glm::vec4> strata;  // bands of the cut face from the top down, repeating
    glm::vec4 stone{0.5f, 0.48f, 0.45f, 1.0f};
    glm::vec4 root{0.3f, 0.2f, 0.12f, 1.0f};
    glm::vec4 timber{0.62f, 0.42f, 0.24f, 1.0f};
    glm::vec4 timberDark{0.42f, 0.27f, 0.15f, 1.0f};
    IslandLook();

    // The look file of the island a recipe named "Level_N" builds (island_NN.json), or "" when the
    // name has no number.
    static std::filesystem::path FileFor(const std::string& recipeName);
    // Reads a look file; every problem is one line in `problems` and the default stays.
    static IslandLook Load(const std::filesystem::path& file, std::vector<std::string>& problems);
    // Reads an already parsed look; the same checks.
    static IslandLook FromJson(const engine::json::Json& json, std::vector<std::string>& problems);
    // The look of the island a recipe builds, its problems logged.
    static IslandLook ForRecipe(const engine::json::Json& recipe);
};

}  // namespace game
