// A sync takes into Bullet only the transforms that changed since the last one, wherever in the
// hierarchy the change was made.
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

class SyncTest : public PhysicsFixture {
protected:
    bool Found(const glm::vec3& at) { return Physics::CheckBox(at, glm::vec3(0.1f)); }
};

}  // namespace

TEST_F(SyncTest, AQueryAfterMovingOneOfManyLooksAtThatOne) {
    // Static blocks and kinematic bodies, as an island's ground and its moving parts.
    std::vector<GameObject*> blocks, bodies;
    for (int i = 0; i < 20; ++i) {
        GameObject& block = Make("block", {3.0f * i, 0, 0});
        Box(block, glm::vec3(1));
        blocks.push_back(&block);
        GameObject& body = Make("body", {3.0f * i, 5, 0});
        Box(body, glm::vec3(1));
        Body(body, true);
        bodies.push_back(&body);
    }
    Step();
    ASSERT_TRUE(Found({6, 5, 0}));

    for (GameObject* moved : {blocks[7], bodies[11]}) {
        SCOPED_TRACE(moved->name());
        const glm::vec3 to = moved->transform().position() + glm::vec3(0, 0, 10);
        const uint64_t looks = World().SyncLookCount();
        const uint64_t poses = World().SyncPoseCount();
        moved->transform().SetPosition(to);
        EXPECT_TRUE(Found(to));
        EXPECT_EQ(World().SyncLookCount() - looks, 1u);
        EXPECT_EQ(World().SyncPoseCount() - poses, 1u);
        // Moved once, synced once: later queries and the step find nothing new to take.
        EXPECT_TRUE(Found(to));
        Step();
        EXPECT_TRUE(Found(to));
        EXPECT_EQ(World().SyncPoseCount() - poses, 1u);
    }
}

TEST_F(SyncTest, CollidersFollowAChangeAnywhereAboveThem) {
    // root > middle > leaf, the collider on the leaf; each case moves one of them, reading some
    // matrices in between as game code does, and the query must find the leaf where it now is.
    struct Case {
        const char* name;
        int moved;      // 0 root, 1 middle, 2 leaf
        int readFirst;  // -1 none, else whose matrix is read before the second move
        bool reparent;  // the second change puts the leaf under the root directly
    };
    const Case cases[] = {
        {"root twice", 0, -1, false},
        {"root, middle read, root", 0, 1, false},
        {"middle, root read, middle", 1, 0, false},
        {"leaf twice", 2, -1, false},
        {"root, then the leaf re-parented", 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& root = Make("root", {0, 0, 0});
        GameObject& middle = Make("middle", {0, 0, 0});
        GameObject& leaf = Make("leaf", {0, 0, 0});
        middle.transform().SetParent(&root.transform());
        leaf.transform().SetParent(&middle.transform());
        middle.transform().SetLocalPosition({0, 0, 1});
        Box(leaf, glm::vec3(0.5f));
        Step();
        ASSERT_TRUE(Found({0, 0, 1}));
        Transform* chain[] = {&root.transform(), &middle.transform(), &leaf.transform()};
        Transform& mover = *chain[c.moved];

        mover.SetLocalPosition(mover.localPosition() + glm::vec3(10, 0, 0));
        EXPECT_TRUE(Found({10, 0, 1}));
        if (c.readFirst >= 0) chain[c.readFirst]->localToWorldMatrix();
        if (c.reparent) {
            leaf.transform().SetParent(&root.transform(), ParentMode::KeepLocal);
            EXPECT_TRUE(Found({10, 0, 0}));
            EXPECT_FALSE(Found({10, 0, 1}));
        } else {
            mover.SetLocalPosition(mover.localPosition() + glm::vec3(10, 0, 0));
            EXPECT_TRUE(Found({20, 0, 1}));
            EXPECT_FALSE(Found({10, 0, 1}));
        }
        Step();
        EXPECT_FALSE(Found({0, 0, 1}));
        Runtime::DestroyImmediate(root);
    }
}

TEST_F(SyncTest, ABodyGrowingAPartWhileMovingIsFoundWhereItWent) {
    // The new part takes the body out of the world until it is built again; the move made
    // meanwhile must still reach Bullet.
    GameObject& body = Make("body", {0, 0, 0});
    Box(body, glm::vec3(1));
    Body(body, true);
    Step();
    GameObject& part = Make("part", {0, 0, 0});
    part.transform().SetParent(&body.transform(), ParentMode::ZeroLocal);
    part.transform().SetLocalPosition({0, 2, 0});
    Box(part, glm::vec3(1));
    body.transform().SetPosition({5, 0, 0});
    EXPECT_TRUE(Found({5, 0, 0}));
    EXPECT_TRUE(Found({5, 2, 0}));
    EXPECT_FALSE(Found({0, 0, 0}));
    Step();
    EXPECT_TRUE(Found({5, 0, 0}));
}

TEST_F(SyncTest, ALayerChangeStillReachesThePairFilter) {
    // A dynamic body rests on a static floor until one of them moves to a layer that ignores the
    // other's; the static one has not moved at all.
    World().IgnoreLayerCollision(4, 5, true);
    World().IgnoreLayerCollision(3, 6, true);
    for (bool floorChanges : {false, true}) {
        SCOPED_TRACE(floorChanges ? "the floor changes layer" : "the body changes layer");
        GameObject& floor = Make("floor", {0, -1, 0}, 3);
        Box(floor, {10, 1, 10});
        GameObject& ball = Make("ball", {0, 0.6f, 0}, 5);
        Box(ball, glm::vec3(1));
        Body(ball, false);
        Step(100);
        ASSERT_NEAR(ball.transform().position().y, 0.0f, 0.1f);
        if (floorChanges) floor.SetLayer(4);
        else ball.SetLayer(6);
        Step(30);
        EXPECT_LT(ball.transform().position().y, -1.0f);
        Runtime::DestroyImmediate(floor);
        Runtime::DestroyImmediate(ball);
    }
}
