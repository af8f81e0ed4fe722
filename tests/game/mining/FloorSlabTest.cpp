// The island's surface slab and a floor's tunnel slab: cut by each well-formed hole of the recipe
// and by no malformed one.
#include "MiningFixture.h"

#include "engine/physics/BoxCollider.h"

namespace mining_test {
namespace {

class FloorSlabTest : public MiningFixture {
protected:
    // Whether some piece named `name` + a number lies over (x, z).
    static bool Covered(const std::string& name, float x, float z) {
        for (const engine::GameObject* piece : Pieces(name)) {
            const glm::vec3 at = piece->transform().position();
            const glm::vec3 half = piece->GetComponent<engine::BoxCollider>()->size() * 0.5f;
            if (std::abs(x - at.x) < half.x && std::abs(z - at.z) < half.z) return true;
        }
        return false;
    }
    static std::vector<engine::GameObject*> Pieces(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (engine::BoxCollider* box : engine::Runtime::FindAll<engine::BoxCollider>())
            if (box->gameObject().name().rfind(name, 0) == 0) out.push_back(&box->gameObject());
        return out;
    }
};

TEST_F(FloorSlabTest, EachWellFormedHoleIsCutAndAMalformedOneIsLeftOut) {
    const Json holes = {{{"min", {2, 3}}, {"max", {4, 5}}},
                        // Without its max it once read as a hole reaching to the origin.
                        {{"min", {-6, -1}}},
                        {{"min", {-6, 3}}, {"max", {"x", 5}}}};
    Json floor = Floor(0, {Block(0, 4)}, {Pump(8, 0, 0)});
    floor["tunnel"] = {{"xMin", -10}, {"xMax", 10}, {"zMin", -2}, {"zMax", 6}, {"holes", holes}};
    Json recipe = Recipe({floor});
    recipe["level"]["surface"] = {{"top", 0}, {"min", {-10, -2}}, {"max", {10, 6}}, {"holes", holes}};
    Build(recipe);
    for (const char* slab : {"SurfaceGround", "FloorGround"}) {
        SCOPED_TRACE(slab);
        ASSERT_FALSE(Pieces(slab).empty());
        EXPECT_FALSE(Covered(slab, 3.0f, 4.0f)) << "the hole";
        for (const auto& [x, z] : {std::pair{-3.0f, -0.5f}, std::pair{-5.0f, 4.0f}, std::pair{-0.5f, -0.5f},
                                   std::pair{-9.0f, 5.5f}, std::pair{9.0f, -1.5f}})
            EXPECT_TRUE(Covered(slab, x, z)) << x << ", " << z;
    }
}

}  // namespace
}  // namespace mining_test
