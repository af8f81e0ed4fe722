// IslandMesh: the ground of one island as a single mesh: the grass plate on its beach, the rock the
// mine is cut into (a face with an opening for every tunnel and shaft, a ceiling under the grass) and
// inside it each tunnel's floor, ceiling, back wall and ends and each shaft's walls. Built from the
// recipe by the presentation part when the island scene is built; plain geometry, no scene objects.
#pragma once

#include <string>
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
    // The island's own ground (the recipe's level.look): the grass and the shade its hollows and
    // patches take, the earth, the beach, the trodden paths, the stones on the grass; the kit's by
    // default.
    glm::vec4 grass, grassShade, earth, sand, path, stones;
    // How high the grass swells away from the paths and buildings, in metres.
    float relief = 0.3f;
    // What is scattered on the grass, clear of the paths and buildings.
    int tufts = 60, flowers = 30, rocks = 10, bushes = 8;
    bool fences = true, lamps = true;
    std::vector<glm::vec4> flowerColours;
    // What stands on the grass and the ways between (IslandView lays them out from the anchors):
    // the grass is flat there, where the miner walks and the buildings stand.
    struct Path {
        glm::vec2 a, b;
    };
    std::vector<glm::vec2> built;
    std::vector<Path> paths;
    std::vector<Tunnel> tunnels;
    std::vector<Shaft> shafts;
    // The mine's palette and lamps (the default look unless the island's own is set).
    IslandLook look;

    // Reads the level surface, the floors' tunnels, the lifts and the stairs of a recipe.
    static IslandMesh FromRecipe(const engine::json::Json& recipe);
    // Every problem of a recipe's level.look, one line each (the recipe check runs it).
    static void CheckLook(const engine::json::Json& recipe, std::vector<std::string>& problems);

    // Half the width of a trodden path, and how far beyond it the grass stays flat.
    static constexpr float kPathHalfWidth = 0.95f;
    static constexpr float kFlatMargin = 1.6f;
    // The drawn grass's height over the walked plate at (x, z): gentle swells in the open, flat on
    // the paths and round what is built, falling to the beach at the rim.
    float GroundHeight(float x, float z) const;
    // How far (x, z) lies from the nearest path's edge or building; large where there is none.
    float DistanceToWays(glm::vec2 q) const;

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
    // The grass over its gentle relief and the beach sloping from its rim under the sea.
    engine::MeshData BuildGround() const;
    // Where the tunnel lamps hang: one on every back post, and a pair by each tunnel's ends.
    std::vector<glm::vec3> Lamps() const;
    // The lamps' glowing heads, drawn without light of their own.
    engine::MeshData BuildLampHeads() const;
    // The sea around the beach, opaque so nothing below it shows, with its u running from 1 at the
    // surf line to 0 a few metres out (the foam).
    engine::MeshData BuildSea() const;
    // The foam a boat throws up: a bow wave round its stem and a wake spreading out behind it, in
    // the boat's own frame (it heads along -x, `length` long and `beam` wide, its waterline at
    // `waterY`). Drawn as water, all foam, fading out by the vertex alpha.
    static engine::MeshData BuildWake(float length, float beam, float waterY);
    // The sea's level, a little under the beach's rim.
    float SeaLevel() const { return surfaceTop - 0.6f; }
    // The beach runs down from the grass's rim under the sea: its height below the surface at each
    // distance out from the rim (the water line lies between the third and fourth).
    static constexpr float kBeachOut[] = {0.0f, 0.7f, 1.5f, 2.4f, 3.8f, 6.0f};
    static constexpr float kBeachDrop[] = {0.12f, 0.26f, 0.44f, 0.7f, 1.05f, 1.6f};
    // Where the surf breaks, out from the rim: the sea's foam starts a little inside the water
    // line, under the sand, so no gap ever opens between the two.
    static constexpr float kSurfOut = 1.7f;
};

}  // namespace game
