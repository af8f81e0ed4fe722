// The drawn island: every model builds, and nowhere in the whole first island do two faces of
// different paint lie in one plane over each other (they would flicker as the camera moves); the
// ground's relief, beach, paint and the recipe's look.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtx/string_cast.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "game/economy/BalonVisualController.h"
#include "game/economy/IdleIncomeTrigger.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/flow/GameController.h"
#include "game/flow/SpineParts.h"
#include "game/level/IslandBuilder.h"
#include "game/mining/FindsTemplates.h"
#include "game/mining/MiningParts.h"
#include "game/movement/MovementParts.h"
#include "game/presentation/IslandMesh.h"
#include "game/presentation/Models.h"
#include "game/presentation/PresentationParts.h"
#include "tests/game/presentation/IslandWorld.h"

namespace {

using engine::json::Json;

// One triangle in the space its points were placed in. AddFaces fills all three fields and keeps
// `normal` at unit length, which Fights needs for its plane key; Overlap reads only the points of
// both faces and the normal of the first.
struct Face {
    std::array<glm::vec3, 3> p;
    glm::vec3 normal;
    glm::vec4 colour;
};

// The triangles of a mesh placed by `model`, each with its paint.
void AddFaces(const engine::MeshData& mesh, const glm::mat4& model, const glm::vec4& tint, std::vector<Face>& out) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Face f;
        for (int k = 0; k < 3; ++k)
            f.p[k] = glm::vec3(model * glm::vec4(mesh.vertices[mesh.indices[i + k]].position, 1.0f));
        const glm::vec3 n = glm::cross(f.p[1] - f.p[0], f.p[2] - f.p[0]);
        if (glm::length(n) < 1e-6f) continue;
        f.normal = glm::normalize(n);
        f.colour = tint * mesh.vertices[mesh.indices[i]].colour;
        out.push_back(f);
    }
}

// Whether two triangles of one plane overlap over some area (touching edges do not count).
bool Overlap(const Face& a, const Face& b) {
    const glm::vec3 n = glm::abs(a.normal);
    // Drops the axis the plane faces most, so the triangles keep as much area as possible when
    // flattened. A floor with normal (0, 1, 0) gives drop = 1 and is compared in x and z; dropping
    // x there would squash it to a line.
    const int drop = n.x >= n.y && n.x >= n.z ? 0 : (n.y >= n.z ? 1 : 2);
    auto flat = [drop](const glm::vec3& p) {
        return drop == 0 ? glm::vec2(p.y, p.z) : drop == 1 ? glm::vec2(p.x, p.z) : glm::vec2(p.x, p.y);
    };
    std::array<glm::vec2, 3> A, B;
    for (int k = 0; k < 3; ++k) A[k] = flat(a.p[k]), B[k] = flat(b.p[k]);
    // Separating axis test: two triangles are apart exactly when the perpendicular of one of their
    // six edges separates their projections. One such axis settles it, while an overlap has to
    // survive all six.
    for (const auto* tri : {&A, &B})
        for (int k = 0; k < 3; ++k) {
            const glm::vec2 e = (*tri)[(k + 1) % 3] - (*tri)[k];
            const glm::vec2 axis(-e.y, e.x);
            float a0 = 1e9f, a1 = -1e9f, b0 = 1e9f, b1 = -1e9f;
            for (int j = 0; j < 3; ++j) {
                a0 = std::min(a0, glm::dot(A[j], axis)), a1 = std::max(a1, glm::dot(A[j], axis));
                b0 = std::min(b0, glm::dot(B[j], axis)), b1 = std::max(b1, glm::dot(B[j], axis));
            }
            // The axis is as long as its edge, so the projections are stretched by that length.
            // Scaling the tolerance alike keeps it at 0.0001 units for long and short edges. Two
            // triangles sharing an edge have a1 equal to b0 on that edge's axis, so they count as
            // apart.
            const float eps = 1e-4f * glm::length(axis);
            if (a1 <= b0 + eps || b1 <= a0 + eps) return false;
        }
    return true;
}

// Pairs of faces that face the same way in one plane, overlap and differ in paint.
std::vector<std::string> Fights(const std::vector<Face>& faces) {
    std::map<std::tuple<long, long, long, long>, std::vector<size_t>> planes;
    for (size_t i = 0; i < faces.size(); ++i) {
        const Face& f = faces[i];
        const auto q = [](float v) { return std::lround(v * 500.0f); };
        planes[{q(f.normal.x), q(f.normal.y), q(f.normal.z), q(glm::dot(f.normal, f.p[0]))}].push_back(i);
    }
    std::vector<std::string> out;
    for (const auto& [key, list] : planes)
        for (size_t i = 0; i < list.size() && out.size() < 5; ++i)
            for (size_t j = i + 1; j < list.size(); ++j) {
                const Face& a = faces[list[i]];
                const Face& b = faces[list[j]];
                if (glm::length(a.colour - b.colour) < 1e-3f || !Overlap(a, b)) continue;
                const glm::vec3 c = (a.p[0] + a.p[1] + a.p[2]) / 3.0f;
                out.push_back("faces at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " +
                              std::to_string(c.z) + ") facing (" + std::to_string(a.normal.x) + ", " +
                              std::to_string(a.normal.y) + ", " + std::to_string(a.normal.z) + ") painted " +
                              glm::to_string(a.colour) + " and " + glm::to_string(b.colour));
                break;
            }
    return out;
}

}  // namespace

TEST(IslandLookTest, EveryModelBuildsFacingOutwardWithoutFightingFaces) {
    // Walks the enum by number from 0 up to Gem, so it relies on values without gaps and on Gem
    // being last. A kind added after Gem would not be visited until this bound moves.
    for (int k = 0; k <= static_cast<int>(game::ModelKind::Gem); ++k) {
        const auto kind = static_cast<game::ModelKind>(k);
        const engine::MeshData mesh = game::Models::Build(kind);
        std::string error;
        EXPECT_TRUE(mesh.Check(error)) << game::Models::Name(kind) << ": " << error;
        std::vector<Face> faces;
        // Identity placement and a white tint leave the model's own points and paint unchanged.
        AddFaces(mesh, glm::mat4(1.0f), glm::vec4(1.0f), faces);
        const std::vector<std::string> fights = Fights(faces);
        EXPECT_TRUE(fights.empty()) << game::Models::Name(kind) << ": " << (fights.empty() ? "" : fights.front());
    }
}

// Nothing of the rock or its timber stands in a tunnel between the cut face and the miner's plane,
// on any island: the miner, at an end or anywhere between, is never behind a post.
TEST(IslandLookTest, NothingOfTheMineStandsBetweenTheCameraAndTheMiner) {
    for (int n = 1; n <= 10; ++n) {
        Json island;
        const std::string file =
            std::string(DEEPISLE_CONTENT_DIR) + "/islands/island_" + (n < 10 ? "0" : "") + std::to_string(n) + ".json";
        ASSERT_TRUE(engine::json::ReadFile(file, island)) << file;
        game::IslandMesh mesh = game::IslandMesh::FromRecipe(island);
        mesh.look = game::IslandLook::ForRecipe(island);
        const float minerZ = island["level"].value("mineZ", 4.0f);
        const engine::MeshData data = mesh.Build(game::IslandMesh::Part::Mine);
        int inFront = 0;
        for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (int k = 0; k < 3; ++k) {
                lo = glm::min(lo, data.vertices[data.indices[i + k]].position);
                hi = glm::max(hi, data.vertices[data.indices[i + k]].position);
            }
            // The walking room of each tunnel in front of him: off its walls, floor and roof timber.
            for (const auto& t : mesh.tunnels)
                if (hi.x > t.xMin + 0.01f && lo.x < t.xMax - 0.01f && hi.y > t.y + 0.05f &&
                    lo.y < t.y + t.height - 0.25f && hi.z > t.zMin + 0.01f && lo.z < minerZ - 0.3f)
                    ++inFront;
        }
        EXPECT_EQ(inFront, 0) << "island " << n;
    }
}

TEST(IslandLookTest, TheMineFaceHasAnOpeningForEveryTunnelAndShaft) {
    Json island;
    ASSERT_TRUE(engine::json::ReadFile(std::string(DEEPISLE_CONTENT_DIR) + "/islands/island_01.json", island));
    const game::IslandMesh mesh = game::IslandMesh::FromRecipe(island);
    // A tunnel per floor, and a room per secret-floor spot.
    ASSERT_EQ(mesh.tunnels.size(), island["floors"].size() + island["secretSpots"]["spots"].size());
    ASSERT_EQ(mesh.shafts.size(), 2u) << "the lift and the stairs";
    // Seen from the camera's side, a point inside each tunnel mouth is open, one in the rock between
    // two floors is not: count the cut-face triangles over each point.
    const engine::MeshData data = mesh.Build();
    auto covered = [&](float x, float y) {
        for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
            const auto& v0 = data.vertices[data.indices[i]];
            if (std::abs(v0.normal.z + 1.0f) > 1e-3f || std::abs(v0.position.z - mesh.FaceZ()) > 1e-3f) continue;
            Face f;
            for (int k = 0; k < 3; ++k) f.p[k] = data.vertices[data.indices[i + k]].position;
            f.normal = v0.normal;
            Face dot;
            dot.p = {glm::vec3(x - 0.01f, y - 0.01f, f.p[0].z), glm::vec3(x + 0.01f, y - 0.01f, f.p[0].z),
                     glm::vec3(x, y + 0.01f, f.p[0].z)};
            dot.normal = f.normal;
            if (Overlap(f, dot)) return true;
        }
        return false;
    };
    for (const auto& t : mesh.tunnels) {
        EXPECT_FALSE(covered((t.xMin + t.xMax) * 0.5f + 5.0f, t.y + 1.0f)) << "tunnel at " << t.y;
        EXPECT_TRUE(covered((t.xMin + t.xMax) * 0.5f + 5.0f, t.y - 1.0f)) << "rock under the tunnel at " << t.y;
        EXPECT_TRUE(covered(t.xMax + 10.0f, t.y + 1.0f)) << "rock past the tunnel's end at " << t.y;
    }
    EXPECT_FALSE(covered(-2.0f, -7.0f)) << "the lift shaft between floors 0 and 1";

    // Looking up from a tunnel: its ceiling is closed except where a shaft comes down through it.
    auto ceilingOver = [&](float x, float ceiling) {
        for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
            const auto& v0 = data.vertices[data.indices[i]];
            if (v0.normal.y > -0.999f || std::abs(v0.position.y - ceiling) > 1e-3f) continue;
            glm::vec2 lo(1e9f), hi(-1e9f);
            for (int k = 0; k < 3; ++k) {
                const glm::vec3& p = data.vertices[data.indices[i + k]].position;
                lo = glm::min(lo, glm::vec2(p.x, p.z));
                hi = glm::max(hi, glm::vec2(p.x, p.z));
            }
            if (lo.x < x && x < hi.x && lo.y < 3.7f && 3.7f < hi.y) return true;  // off the light cells' edges
        }
        return false;
    };
    const auto& top = mesh.tunnels[0];
    const auto& second = mesh.tunnels[1];
    EXPECT_FALSE(ceilingOver(2.0f, top.y + top.height)) << "the stairs come down through floor 0's ceiling";
    EXPECT_TRUE(ceilingOver(2.0f, second.y + second.height)) << "but not through floor 1's";
    EXPECT_FALSE(ceilingOver(-2.0f, second.y + second.height)) << "the lift runs on down";
    EXPECT_TRUE(ceilingOver(10.0f, second.y + second.height));
}

class IslandWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Open();
        rt.Module<engine::TweenManager>();
        rt.Module<engine::RenderSystem>().SetRenderer(std::make_unique<engine::NullRenderer>());
        ASSERT_TRUE(engine::json::ReadFile(std::string(DEEPISLE_CONTENT_DIR) + "/islands/island_01.json", recipe));
        rt.scenes().RegisterScene(1, "Level_1", [this](engine::Scene& s) { game::IslandBuilder::Build(s, recipe); });
    }
    void TearDown() override { world.Close(); }
    engine::Runtime rt;
    IslandWorld world;
    Json recipe;
};

TEST_F(IslandWorldTest, NoTwoFacesOfDifferentPaintShareAPlaneAnywhereOnTheIsland) {
    rt.scenes().LoadSceneNow(1);
    // Underground, where the mine's rock and shards are drawn too; everything, in view or not.
    game::GameController::PlayerMine();
    auto& rs = rt.Module<engine::RenderSystem>();
    rs.culling = false;
    rt.Tick(0.02f);
    const engine::RenderFrame& frame = rs.LastFrame();
    std::vector<Face> faces;
    size_t models = 0, shards = 0;
    for (const engine::InstanceBatch& batch : frame.batches) {
        // Everything drawn: the island's ground and mine, the models every building and machine
        // wears, the shards, and the pieces areas assemble from plain primitives (chests, rails).
        const engine::MeshData* mesh = rs.MeshOf(batch.mesh);
        ASSERT_NE(mesh, nullptr) << "mesh " << batch.mesh;
        if (batch.mesh >= engine::Meshes::FirstUser) ++models;
        if (batch.mesh == engine::Meshes::Cube) shards += batch.transforms.size();
        for (size_t i = 0; i < batch.transforms.size(); ++i)
            AddFaces(*mesh, batch.transforms[i],
                     batch.material.colour * (batch.colours.empty() ? glm::vec4(1.0f) : batch.colours[i]), faces);
    }
    EXPECT_GE(models, 10u) << "the island, shafts, stairs, buildings, pumps and props are drawn as models";
    // The sea is opaque: the mine and the beach under it never show through it.
    const auto sea = std::find_if(frame.batches.begin(), frame.batches.end(),
                                  [](const engine::InstanceBatch& b) { return b.material.water; });
    ASSERT_NE(sea, frame.batches.end());
    EXPECT_EQ(sea->material.colour.a, 1.0f);
    EXPECT_TRUE(sea->colours.empty() ||
                std::all_of(sea->colours.begin(), sea->colours.end(), [](const glm::vec4& c) { return c.a == 1.0f; }));
    EXPECT_GT(shards, 200u) << "the shards the miner can see are in the frame";
    const std::vector<std::string> fights = Fights(faces);
    EXPECT_TRUE(fights.empty()) << fights.size() << " fights: " << ::testing::PrintToString(fights);
}

// Everything the frame draws, as faces in the world.
std::vector<Face> FramedFaces(engine::RenderSystem& rs) {
    std::vector<Face> faces;
    for (const engine::InstanceBatch& batch : rs.LastFrame().batches) {
        const engine::MeshData* mesh = rs.MeshOf(batch.mesh);
        if (!mesh) {
            ADD_FAILURE() << "mesh " << batch.mesh << " is drawn but not known";
            continue;
        }
        for (size_t i = 0; i < batch.transforms.size(); ++i)
            AddFaces(*mesh, batch.transforms[i],
                     batch.material.colour * (batch.colours.empty() ? glm::vec4(1.0f) : batch.colours[i]), faces);
    }
    return faces;
}

TEST_F(IslandWorldTest, NothingBuiltFightsOnceEveryPumpTheStationAndTheBiggestTankAreBought) {
    rt.scenes().LoadSceneNow(1);
    rt.Tick(0.02f);
    auto& rs = rt.Module<engine::RenderSystem>();
    rs.culling = false;  // everything built, in view or not
    // Before: the ghosts of the pumps and the plot of the station are drawn, and fight nothing.
    game::GameController::PlayerMine();
    rt.Tick(0.02f);
    std::vector<std::string> fights = Fights(FramedFaces(rs));
    EXPECT_TRUE(fights.empty()) << "with ghosts: " << ::testing::PrintToString(fights);
    int pumps = 0;
    for (engine::GameObject* go : rt.scenes().GetActiveScene()->AllObjects())
        if (auto* pump = go->GetComponent<game::OilPumpTrigger>()) {
            pump->SetValueFromSaveData(0.6f, true);
            ++pumps;
        }
    EXPECT_GE(pumps, 4);
    game::IdleIncomeTrigger* station = engine::Runtime::FindFirst<game::IdleIncomeTrigger>(true);
    ASSERT_NE(station, nullptr);
    station->BuyIncome();
    game::GameController::GameBalonLevel = 1000;
    game::BalonVisualController::UpgradeScaleBalon();
    for (int i = 0; i < 150; ++i) rt.Tick(0.02f);
    for (const bool underground : {true, false}) {
        if (underground) game::GameController::PlayerMine();
        else game::GameController::PlayerBase(false);
        rt.Tick(0.02f);
        const std::vector<Face> faces = FramedFaces(rs);
        EXPECT_GT(faces.size(), 1000u);
        fights = Fights(faces);
        EXPECT_TRUE(fights.empty()) << (underground ? "in the mine: " : "on the surface: ")
                                    << ::testing::PrintToString(fights);
    }
    game::GameController::GameBalonLevel = 0;
}

TEST_F(IslandWorldTest, NoFindOfTheMineHasTwoFacesOfDifferentPaintInOnePlane) {
    // Every chest, crate, trolley and pickup, each on its own spot, as the frame draws them.
    rt.scenes().RegisterScene(2, "Finds", [](engine::Scene& s) {
        engine::GameObject& root = s.CreateObject("Finds");
        float x = 0.0f;
        for (const std::string& name : game::FindsTemplates::Names()) {
            engine::GameObject& find = game::FindsTemplates::Get(name)(&root.transform());
            find.transform().SetPosition({x, 0.0f, 0.0f});
            x += 40.0f;
        }
    });
    rt.scenes().LoadSceneNow(2);
    auto& rs = rt.Module<engine::RenderSystem>();
    rs.culling = false;  // each find, in view or not
    rt.Tick(0.02f);
    const std::vector<Face> faces = FramedFaces(rs);
    EXPECT_GT(faces.size(), 100u);
    const std::vector<std::string> fights = Fights(faces);
    EXPECT_TRUE(fights.empty()) << fights.size() << " fights: " << ::testing::PrintToString(fights);
}

// The island's drawn ground: its relief stays flat where the miner walks and the buildings stand,
// the beach slopes from the grass's rim under the sea with the surf on its sand, the faces are not
// one even paint, and the recipe's look reaches the ground.
namespace {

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
