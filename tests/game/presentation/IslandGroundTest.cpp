// The island's drawn ground: its relief stays flat where the miner walks and the buildings stand,
// the beach slopes from the grass's rim under the sea with the surf on its sand, the faces are not
// one even paint, and the recipe's look reaches the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/json/Json.h"
#include "game/presentation/IslandMesh.h"

namespace {

using engine::json::Json;

Json GroundRecipe(const Json& look) {
    return Json{
        {"name", "Level_1"},
        {"level", {{"mineZ", 4}, {"surface", {{"top", 0}, {"min", {-30, -12}}, {"max", {30, 12}}}}, {"look", look}}}};
}

game::IslandMesh LaidOut(const Json& look) {
    game::IslandMesh island = game::IslandMesh::FromRecipe(GroundRecipe(look));
    island.built = {{2.0f, 4.0f}, {-9.0f, 8.0f}};
    island.paths = {{{-9.0f, 6.2f}, {12.0f, 6.2f}}, {{0.0f, 0.0f}, {27.0f, 0.0f}}};
    return island;
}

}  // namespace

// The grass swells only in the open: on the paths, round the buildings and wherever the miner can
// stand away from the rim it never dips under the plate he walks on; the rim falls to the beach.
TEST(IslandGroundTest, TheReliefKeepsOffTheWaysAndNeverSinksUnderTheMinersFeet) {
    const game::IslandMesh island = LaidOut({{"relief", 0.4}});
    EXPECT_FLOAT_EQ(island.relief, 0.4f);
    float highest = 0.0f;
    for (float x = -29.5f; x <= 29.5f; x += 0.5f)
        for (float z = -11.5f; z <= 11.5f; z += 0.5f) {
            const float h = island.GroundHeight(x, z);
            EXPECT_LE(h, 0.4f + 1e-4f) << x << ", " << z;
            const float rim = std::min({x + 30.0f, 30.0f - x, z + 12.0f, 12.0f - z});
            if (rim >= 1.5f) {
                EXPECT_GE(h, -1e-5f) << "the miner would float at " << x << ", " << z;
            }
            if (island.DistanceToWays({x, z}) <= 0.0f) {
                EXPECT_NEAR(h, 0.0f, 1e-5f) << "on a way at " << x << ", " << z;
            }
            if (rim >= 3.0f) highest = std::max(highest, h);
        }
    EXPECT_GT(highest, 0.2f) << "the open grass swells";
    EXPECT_NEAR(island.GroundHeight(30.0f, 0.5f), -game::IslandMesh::kBeachDrop[0], 1e-5f) << "the rim";
    // Without relief the grass is as flat as the plate.
    const game::IslandMesh flat = LaidOut({{"relief", 0}});
    for (float x = -27.0f; x <= 27.0f; x += 1.3f) EXPECT_NEAR(flat.GroundHeight(x, -7.0f), 0.0f, 1e-6f) << x;
}

// The beach runs down from the rim past the water line, and the surf breaks on its sand: where the
// sea's foam starts the sand is still above the water, so no gap opens between the two.
TEST(IslandGroundTest, TheBeachSlopesUnderTheSeaAndTheSurfBreaksOnItsSand) {
    const game::IslandMesh island = LaidOut(Json::object());
    const float water = island.surfaceTop - island.SeaLevel();
    const auto& out = game::IslandMesh::kBeachOut;
    const auto& drop = game::IslandMesh::kBeachDrop;
    for (std::size_t i = 1; i < std::size(drop); ++i) {
        EXPECT_GT(out[i], out[i - 1]);
        EXPECT_GT(drop[i], drop[i - 1]) << "the beach only ever falls";
    }
    EXPECT_LT(drop[0], water);
    EXPECT_GT(drop[std::size(drop) - 1], water + 0.5f) << "the beach runs on under the sea";
    const auto* ring = std::upper_bound(std::begin(out), std::end(out), game::IslandMesh::kSurfOut);
    ASSERT_NE(ring, std::end(out));
    const std::size_t k = static_cast<std::size_t>(ring - std::begin(out));
    const float t = (game::IslandMesh::kSurfOut - out[k - 1]) / (out[k] - out[k - 1]);
    EXPECT_LT(drop[k - 1] + t * (drop[k] - drop[k - 1]), water) << "the surf starts on dry sand";

    const engine::MeshData ground = island.Build(game::IslandMesh::Part::Surface);
    std::string error;
    ASSERT_TRUE(ground.Check(error)) << error;
    float lowest = 0.0f, reach = 0.0f;
    for (const engine::MeshVertex& v : ground.vertices) {
        lowest = std::min(lowest, v.position.y);
        reach = std::max(reach, v.position.x);
        EXPECT_GT(v.normal.y, 0.0f) << "every face of the ground looks up";
    }
    EXPECT_NEAR(lowest, -drop[std::size(drop) - 1], 0.05f);
    EXPECT_NEAR(reach, 30.0f + out[std::size(out) - 1], 1e-3f);
    // The sea's surf line, where its foam is whole.
    const engine::MeshData sea = island.BuildSea();
    float surf = 0.0f;
    for (const engine::MeshVertex& v : sea.vertices)
        if (v.uv.x >= 1.0f) surf = std::max(surf, std::abs(v.position.x));
    EXPECT_NEAR(surf, 30.0f + game::IslandMesh::kSurfOut, 1e-3f);
}

// Neither the grass nor the beach is one even paint: the faces' corners take many tones between the
// island's grass and its shade.
TEST(IslandGroundTest, TheGroundsFacesTakeManyTonesOfTheIslandsOwnColours) {
    const Json look{{"grass", {0.68, 0.73, 0.82}}, {"grassShade", {0.46, 0.53, 0.67}}, {"sand", {0.6, 0.62, 0.66}}};
    const game::IslandMesh island = LaidOut(look);
    const engine::MeshData ground = island.Build(game::IslandMesh::Part::Surface);
    std::set<std::tuple<int, int, int>> tones;
    float darkest = 1.0f, lightest = 0.0f;
    for (const engine::MeshVertex& v : ground.vertices) {
        if (v.position.y < -0.01f) continue;  // the beach
        tones.insert({static_cast<int>(v.colour.r * 255), static_cast<int>(v.colour.g * 255),
                      static_cast<int>(v.colour.b * 255)});
        darkest = std::min(darkest, v.colour.r);
        lightest = std::max(lightest, v.colour.r);
        EXPECT_GT(v.colour.b, v.colour.r) << "snow shaded blue-grey, never green";
    }
    EXPECT_GT(tones.size(), 300u);
    EXPECT_LT(darkest, 0.58f) << "the shade reaches into the hollows";
    EXPECT_GT(lightest, 0.66f);
}

// What the recipe's look asks for reaches the ground; a member the check would refuse is passed over.
TEST(IslandGroundTest, TheRecipesLookIsReadAndARefusedValueKeepsTheDefault) {
    const game::IslandMesh plain = game::IslandMesh::FromRecipe(GroundRecipe(Json::object()));
    const game::IslandMesh read = game::IslandMesh::FromRecipe(GroundRecipe({{"tufts", 7},
                                                                             {"flowers", 3},
                                                                             {"rocks", 2},
                                                                             {"bushes", 1},
                                                                             {"fences", false},
                                                                             {"lamps", false},
                                                                             {"path", {0.1, 0.2, 0.3}},
                                                                             {"stones", {0.3, 0.2, 0.1}},
                                                                             {"flowerColours", {{0.9, 0.1, 0.1}}}}));
    EXPECT_EQ(std::tie(read.tufts, read.flowers, read.rocks, read.bushes), std::make_tuple(7, 3, 2, 1));
    EXPECT_FALSE(read.fences);
    EXPECT_FALSE(read.lamps);
    EXPECT_EQ(read.path, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(read.stones, glm::vec4(0.3f, 0.2f, 0.1f, 1.0f));
    ASSERT_EQ(read.flowerColours.size(), 1u);
    const game::IslandMesh refused = game::IslandMesh::FromRecipe(
        GroundRecipe({{"grass", {2, 0, 0}}, {"tufts", "many"}, {"fences", 1}, {"flowerColours", Json::array()}}));
    EXPECT_EQ(refused.grass, plain.grass);
    EXPECT_EQ(refused.tufts, plain.tufts);
    EXPECT_TRUE(refused.fences);
    EXPECT_EQ(refused.flowerColours, plain.flowerColours);
}
