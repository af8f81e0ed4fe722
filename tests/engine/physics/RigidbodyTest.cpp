#include <cstring>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

class RigidbodyTest : public PhysicsFixture {};

// Comparing bytes is stricter than ==, which treats 0.0 and -0.0 as equal.
bool BitEqual(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool BitEqual(const glm::quat& a, const glm::quat& b) {
    return BitEqual(a.x, b.x) && BitEqual(a.y, b.y) && BitEqual(a.z, b.z) && BitEqual(a.w, b.w);
}

}  // namespace

TEST_F(RigidbodyTest, FrozenZAndRotationStayBitExactUnderGravityImpulseAndTorque) {
    GameObject& floor = Make("floor", {0, -1, 0});
    Box(floor, {20, 1, 20});
    // An awkward start so that any round trip through Bullet's matrices would show.
    GameObject& miner = Make("miner", {0.3f, 2.0f, 1.2345678f});
    miner.transform().SetRotation(Transform::EulerToQuat({7, 33.3f, 11}));
    Box(miner, {0.5f, 1.0f, 0.5f});
    auto& rb = Body(miner, false);
    rb.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ);
    // Both references are taken before the first step, so creating the body inside the world may
    // not disturb them either.
    const float z = miner.transform().position().z;
    const glm::quat q = miner.transform().rotation();

    Step();
    // Forces, torque and velocity are given along locked axes too, so the constraints have
    // something to suppress. The x and y parts remain effective.
    rb.AddForce({3, 4, 5}, ForceMode::Impulse);
    rb.AddTorque({10, -20, 30}, ForceMode::Impulse);
    rb.SetVelocity(rb.velocity() + glm::vec3(0, 0, 2));  // the z part must be dropped
    // The check runs after each step and ASSERT stops at the first difference, so the message
    // names the step where drift begins.
    for (int i = 0; i < 120; ++i) {
        Step();
        ASSERT_TRUE(BitEqual(miner.transform().position().z, z)) << "step " << i;
        ASSERT_TRUE(BitEqual(miner.transform().rotation(), q)) << "step " << i;
    }
    EXPECT_GT(miner.transform().position().x, 0.5f);  // it did move in the free plane
    EXPECT_EQ(rb.angularVelocity(), glm::vec3(0));
    EXPECT_EQ(rb.velocity().z, 0.0f);
}

TEST_F(RigidbodyTest, DroppedBoxLandsOnAStaticBoxAndRests) {
    GameObject& table = Make("table", {0, 0, 0});
    Box(table, {4, 1, 4});  // top at y = 0.5
    GameObject& crate = Make("crate", {0.2f, 3, -0.1f});
    Box(crate, glm::vec3(1));
    auto& rb = Body(crate, false);
    // 150 steps are three seconds, enough to fall and come to rest. The centre then lies at the
    // table top plus half the crate, 0.5 + 0.5 = 1.0.
    Step(150);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(crate.transform().position().x, 0.2f, 0.03f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
}

TEST_F(RigidbodyTest, SwitchingKinematicKeepsThePoseAndZeroesVelocity) {
    GameObject& go = Make("body", {1, 5, 2});
    go.transform().SetRotation(Transform::EulerToQuat({0, 30, 0}));
    Box(go, glm::vec3(1));
    // Without gravity the body coasts in a straight line, so after five steps it has clearly left
    // the pose it was created with.
    auto& rb = Body(go, false, false);
    rb.SetVelocity({1, 2, 3});
    rb.SetAngularVelocity({0, 1, 0});
    Step(5);
    const glm::vec3 p = go.transform().position();
    const glm::quat q = go.transform().rotation();

    rb.SetIsKinematic(true);
    // The velocity is gone as soon as the switch is made, before another step runs.
    EXPECT_EQ(rb.velocity(), glm::vec3(0));
    Step(5);
    EXPECT_EQ(go.transform().position(), p);
    EXPECT_EQ(go.transform().rotation(), q);

    rb.SetIsKinematic(false);
    rb.SetUseGravity(true);
    // Going back to dynamic must not revive the speed from before the kinematic phase.
    EXPECT_EQ(rb.velocity(), glm::vec3(0));
    EXPECT_EQ(rb.angularVelocity(), glm::vec3(0));
    EXPECT_EQ(go.transform().position(), p);
    Step();
    EXPECT_LT(go.transform().position().y, p.y);  // falls from where it stood, not from a stale pose
    EXPECT_NEAR(go.transform().position().x, p.x, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsMovePositionAfterTheStep) {
    GameObject& cabin = Make("cabin", {0, 0, 0});
    Box(cabin, glm::vec3(2), true);
    auto& rb = Body(cabin, true);
    rb.MovePosition({0, -3, 0});
    rb.MoveRotation(Transform::EulerToQuat({0, 180, 0}));
    // The target is visible through the body at once, but the transform keeps its old pose until
    // the step applies it.
    EXPECT_EQ(rb.position(), glm::vec3(0, -3, 0));
    EXPECT_EQ(cabin.transform().position(), glm::vec3(0));
    Step();
    EXPECT_EQ(cabin.transform().position(), glm::vec3(0, -3, 0));
    EXPECT_NEAR(cabin.transform().eulerAngles().y, 180.0f, 1e-3f);
    // The collider has to arrive with the transform, so the query looks at the new place.
    EXPECT_FALSE(Physics::OverlapSphere({0, -3, 0}, 0.1f).empty());
}

TEST_F(RigidbodyTest, BreakingPieceBecomesADynamicHullAndFalls) {
    GameObject& floor = Make("floor", {0, -0.5f, 0});
    Box(floor, {10, 1, 10});
    GameObject& block = Make("block", {0, 2, 0}, 8);
    Box(block, {1, 1, 1}, true);
    Body(block, true);
    // Standing shards carry a kinematic body and no collider: nothing for Bullet to simulate.
    std::vector<GameObject*> shards;
    for (int i = 0; i < 20; ++i) {
        GameObject& s = scene->CreateObject("shard");
        s.transform().SetParent(&block.transform(), ParentMode::ZeroLocal);
        s.transform().SetLocalPosition({0, 0, -0.45f + 0.05f * i});
        Body(s, true);
        shards.push_back(&s);
    }
    Step();
    EXPECT_EQ(World().SimulatedBodyCount(), 0u);

    GameObject& piece = *shards[3];
    piece.SetLayer(5);
    auto& mesh = piece.AddComponent<MeshCollider>();
    mesh.SetConvex(true);
    mesh.SetMesh({{-0.05f, -0.05f, -0.05f}, {0.05f, -0.05f, -0.05f}, {0, 0.05f, -0.05f}, {0, 0, 0.05f}});
    auto& rb = *piece.GetComponent<Rigidbody>();
    rb.SetIsKinematic(false);
    EXPECT_EQ(mesh.attachedRigidbody(), &rb);
    rb.AddForce(glm::normalize(glm::vec3(1, 0, -1)) * 2.5f * 0.1f, ForceMode::Impulse);
    rb.AddTorque(glm::vec3(0.3f, 0.2f, 0.1f) * 90.0f * 0.0001f, ForceMode::Impulse);
    Step(100);
    EXPECT_EQ(World().SimulatedBodyCount(), 1u);
    EXPECT_LT(piece.transform().position().y, 0.2f);
    EXPECT_GT(piece.transform().position().y, -0.1f);      // on the floor, not through it
    EXPECT_EQ(shards[4]->transform().position().y, 2.0f);  // neighbours stand still
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesAStaticColliderAndBack) {
    GameObject& go = Make("thing", {0, 3, 0});
    auto& box = Box(go, glm::vec3(1));
    auto& rb = Body(go, false);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    Step(10);
    const float y = go.transform().position().y;
    EXPECT_LT(y, 3.0f);
    rb.SetEnabled(false);
    // The body is disabled, not destroyed. Its collider lets go of it immediately and carries on
    // as a static one, which the overlap query below still finds at the height where the fall
    // stopped.
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    Step(10);
    EXPECT_EQ(go.transform().position().y, y);
    EXPECT_FALSE(Physics::OverlapSphere({0, y, 0}, 0.1f).empty());
    // The same component takes the collider back and the fall continues from y.
    rb.SetEnabled(true);
    Step(10);
    EXPECT_LT(go.transform().position().y, y);
}
