// IslandMesh: the ground of one island as a single mesh: the grass plate on its beach, the rock the
// mine is cut into (a face with an opening for every tunnel and shaft, a ceiling under the grass) and
// inside it each tunnel's floor, ceiling, back wall and ends and each shaft's walls. Built from the
// recipe by the presentation part when the island scene is built; plain geometry, no scene objects.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Json.h"
#include "engine/render/MeshData.h"
#include "game/presentation/IslandLook.h"

namespace game {

class IslandMesh {
public:
    struct Tunnel {
        float xMin, xMax, zMin, zMax, y, height;
    };
    // A lift or stair shaft: open from yBottom up to the rock's top.
    struct Shaft {
        float xMin, xMax, yBottom;
    };

    glm::vec2 surfaceMin{-30.0f, -12.0f};  // the grass plate, in x and z
    glm::vec2 surfaceMax{30.0f, 12.0f};
    float surfaceTop = 0.0f;
    float blocksFront = 3.5f;  // the front of the ground blocks, in z
    // The island's own ground colours (level.look: grass, earth, sand as [r, g, b]); the kit's by default.
    glm::vec4 grass, earth, sand;
    std::vector<Tunnel> tunnels;
    std::vector<Shaft> shafts;
    // The mine's palette and lamps (the default look unless the island's own is set).
    IslandLook look;

    // Reads the level surface, the floors' tunnels, the lifts and the stairs of a recipe.
    static IslandMesh FromRecipe(const engine::json::Json& recipe);

    // How far the rock reaches on every side of the mine, so no view from inside sees past it.
    static constexpr float kRockReach = 120.0f;
    // Where the rock starts below the grass: the grass plate's underside sits above it.
    float RockTop() const { return surfaceTop - 1.4f; }
    // The plane of the cut face the mine is seen through (the front of the tunnels).
    float FaceZ() const;
    float BackZ() const;

    // The grass plate on its beach, the rock and mine under it, or both (the default).
    enum class Part { All, Surface, Mine };
    engine::MeshData Build(Part part = Part::All) const;
    // Where the tunnel lamps hang: one on every back post, and a pair by each tunnel's ends.
    std::vector<glm::vec3> Lamps() const;
    // The lamps' glowing heads, drawn without light of their own.
    engine::MeshData BuildLampHeads() const;
    // The sea around the beach, opaque so nothing below it shows, with its u running from 1 at the
    // surf line to 0 a few metres out (the foam).
    engine::MeshData BuildSea() const;
    // The sea's level, a little under the beach's rim.
    float SeaLevel() const { return surfaceTop - 0.6f; }
};

}  // namespace game
