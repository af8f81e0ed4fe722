#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

class QueryTest : public PhysicsFixture {};

// Sorting makes the comparison independent of the order in which a query reports its hits. Names
// are not merged, so an object reported twice would show up twice.
std::vector<std::string> Names(const std::vector<Collider*>& hits) {
    std::vector<std::string> out;
    for (Collider* c : hits) out.push_back(c->gameObject().name());
    std::sort(out.begin(), out.end());
    return out;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(QueryTest, OverlapsSeeTriggersAndRespectLayerMasks) {
    GameObject& ground = Make("ground", {0, 0, 0}, 8);
    Box(ground, glm::vec3(1), true);  // a block's trigger box
    GameObject& shard = Make("shard", {0.4f, 0, 0}, 5);
    Box(shard, glm::vec3(0.5f));
    GameObject& far = Make("far", {6, 0, 0}, 8);
    Box(far, glm::vec3(1));
    // Disabled and at the very place of "ground", on the same layer, so it would appear in the
    // results below if queries ignored the enabled state.
    GameObject& off = Make("off", {0, 0, 0}, 8);
    Box(off, glm::vec3(1)).SetEnabled(false);
    Make("plain", {0, 0, 0}, 8);  // no collider at all

    // A mask has one bit per layer, so layer 8 is the value 256.
    const uint32_t ground8 = 1u << 8;
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (Strings{"ground", "shard"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f, ground8)), Strings{"ground"});
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f, 1u << 5)), Strings{"shard"});
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              Strings{"shard"});
    EXPECT_EQ(Names(Physics::OverlapBox({6, 0, 0}, glm::vec3(0.2f), glm::quat(1, 0, 0, 0), ground8)), Strings{"far"});
    // The probe spans x 2.5 to 3.5: the shard ends at 0.65 and "far" begins at 5.5, so nothing is
    // there yet.
    EXPECT_TRUE(Physics::OverlapBox({3, 0, 0}, glm::vec3(0.5f)).empty());

    // A collider moved by its transform is found at its new place without a physics step.
    far.transform().SetPosition({3, 0, 0});
    EXPECT_EQ(Names(Physics::OverlapBox({3, 0, 0}, glm::vec3(0.5f))), Strings{"far"});
    far.SetActive(false);
    EXPECT_TRUE(Physics::OverlapBox({3, 0, 0}, glm::vec3(0.5f)).empty());
}

TEST_F(QueryTest, OrientedProbeHitsWhatTheAxisAlignedOneMisses) {
    // A long thin probe (half extents 2 x 0.1 x 0.1) centred at the origin; the ground sits on the diagonal.
    GameObject& ground = Make("ground", {1.2f, 0, 1.2f}, 8);
    Box(ground, glm::vec3(0.5f));
    const glm::vec3 half(2.0f, 0.1f, 0.1f);
    const uint32_t mask = 1u << 8;
    // Unrotated, the probe reaches only 0.1 along z, while the ground begins at z = 0.95.
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, half, glm::quat(1, 0, 0, 0), mask).empty());
    // +45 degrees about +y turns the long axis to (1, 0, -1), away from the ground; -45 turns it to (1, 0, 1).
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, half, Transform::EulerToQuat({0, 45, 0}), mask).empty());
    // The ground's centre lies about 1.7 from the origin along the diagonal, within the probe's
    // half length of 2.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, half, Transform::EulerToQuat({0, -45, 0}), mask)),
              Strings{"ground"});
}

TEST_F(QueryTest, RaycastReturnsTheNearestHitInTheMask) {
    GameObject& nearWall = Make("near", {0, 0, 3}, 2);
    Box(nearWall, {4, 4, 0.5f});
    GameObject& farWall = Make("far", {0, 0, 6}, 8);
    Box(farWall, {4, 4, 0.5f});
    GameObject& volume = Make("volume", {0, 0, 1.5f}, 8);
    Box(volume, glm::vec3(0.5f), true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "volume");
    EXPECT_NEAR(hit.distance, 1.25f, 1e-3f);
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Physics::AllLayers, &hit, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    EXPECT_NEAR(hit.distance, 2.75f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100.0f, 1u << 8, &hit, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    EXPECT_NEAR(hit.point.z, 5.75f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 2.0f, 1u << 2));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f));
}

TEST_F(QueryTest, ShapesAreScaledAndOffsetByTheirObject) {
    GameObject& ball = Make("ball", {0, 0, 0});
    ball.transform().SetLocalScale({2, 1, 1});
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.SetCenter({1, 0, 0});
    sphere.SetRadius(0.5f);
    ball.transform().SetRotation(Transform::EulerToQuat({0, 90, 0}));
    // Local centre (1,0,0) scaled to (2,0,0), turned 90 degrees about +y to (0,0,-2); radius 0.5 * 2.
    EXPECT_NEAR(sphere.worldCenter().z, -2.0f, 1e-5f);
    // This point tells the two possible radii apart: with 1.0 the sphere spans z -3 to -1 and
    // contains it, with an unscaled 0.5 it would end at -2.5.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, -2.9f}, 0.05f)), Strings{"ball"});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0.0f}, 0.05f).empty());

    GameObject& pill = Make("pill", {5, 0, 0});
    auto& capsule = pill.AddComponent<CapsuleCollider>();
    capsule.SetHeight(3.0f);
    capsule.SetRadius(0.25f);
    // Direction 2 lays the capsule along z. A height of 3 reaches 1.5 from the centre, so the
    // probe at 1.4 hits, while sideways only the radius of 0.25 counts and the probe at y = 1
    // misses.
    capsule.SetDirection(2);
    EXPECT_EQ(Names(Physics::OverlapSphere({5, 0, 1.4f}, 0.05f)), Strings{"pill"});
    EXPECT_TRUE(Physics::OverlapSphere({5, 1.0f, 0}, 0.05f).empty());

    GameObject& rock = Make("rock", {-5, 0, 0});
    auto& mesh = rock.AddComponent<MeshCollider>();
    EXPECT_TRUE(Physics::OverlapSphere({-5, 0, 0}, 0.1f).empty());  // no mesh yet: no shape
    mesh.SetConvex(true);
    // The slanted faces of this tetrahedron satisfy |x| + y + z = 1. The probe at 0.2 + 0.2 is
    // inside; the one at 0.9 + 0.9 is outside although the bounding box contains it, so the hull
    // itself is tested.
    mesh.SetMesh({{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    EXPECT_EQ(Names(Physics::OverlapSphere({-5, 0.2f, 0.2f}, 0.05f)), Strings{"rock"});
    EXPECT_TRUE(Physics::OverlapSphere({-5, 0.9f, 0.9f}, 0.05f).empty());
}

TEST_F(QueryTest, StaticTriangleMeshBlocksARay) {
    GameObject& floor = Make("floor", {0, 0, 0});
    auto& mesh = floor.AddComponent<MeshCollider>();
    // Six indices make two triangles that share the diagonal from corner 0 to corner 2, both wound
    // to face up. The ray comes down at x = z = 1, exactly on that shared edge, and must not slip
    // through.
    mesh.SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 3, 1}, {0, -1, 0}, 10.0f, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.collider, &mesh);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}
