// Shapes that follow their object's scale in place, and trigger receivers kept per collider.
#include <algorithm>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

const std::vector<glm::vec3> kCube = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                      {0.5f, 0.5f, -0.5f},   {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                      {-0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, 0.5f}};

class ScaleTest : public PhysicsFixture {
protected:
    MeshCollider& Hull(GameObject& go) {
        auto& mesh = go.AddComponent<MeshCollider>();
        mesh.SetConvex(true);
        mesh.SetMesh(kCube);
        return mesh;
    }
    bool Hits(const glm::vec3& at) { return !Physics::OverlapSphere(at, 0.01f, 1u << 5).empty(); }
};

// A broken piece shrinks away where it lies: it keeps resting on the floor at each size, and
// queries see its current size only.
TEST_F(ScaleTest, ShrinkingPieceRestsOnTheFloorAtEverySize) {
    GameObject& floor = Make("floor", {0, -0.5f, 0});
    Box(floor, {10, 1, 10});
    GameObject& piece = Make("piece", {0, 0.6f, 0}, 5);
    piece.transform().SetLocalScale(glm::vec3(1.0f));
    Hull(piece);
    Body(piece, false);
    Step(60);
    ASSERT_NEAR(piece.transform().position().y, 0.5f, 0.03f);
    for (float s : {0.8f, 0.5f, 0.25f}) {
        // Shrink over a few steps, as the tween does, then let it settle.
        const float from = piece.transform().localScale().x;
        for (int i = 1; i <= 10; ++i) {
            piece.transform().SetLocalScale(glm::vec3(from + (s - from) * static_cast<float>(i) / 10.0f));
            Step();
        }
        Step(40);
        const glm::vec3 p = piece.transform().position();
        EXPECT_NEAR(p.y, 0.5f * s, 0.03f) << "scale " << s;
        EXPECT_TRUE(Hits({p.x, p.y + 0.4f * s, p.z})) << "scale " << s;
        EXPECT_FALSE(Hits({p.x, p.y + 0.7f * s, p.z})) << "scale " << s;
        EXPECT_EQ(World().SimulatedBodyCount(), 1u);
    }
}

// Scaled static hulls, a mirrored one included (its points are mirrored, not its scaling).
TEST_F(ScaleTest, StaticHullFollowsItsScaleUpDownAndMirrored) {
    struct Case {
        glm::vec3 scale;
        glm::vec3 inside, outside;
    };
    const Case cases[] = {
        {{2, 1, 1}, {0.9f, 0, 0}, {1.1f, 0, 0}},
        {{0.5f, 0.5f, 0.5f}, {0, 0.2f, 0}, {0, 0.3f, 0}},
        {{-1, 3, 1}, {0, 1.4f, 0}, {0, 1.6f, 0}},
        {{0, 1, 1}, {0, 0, 0.4f}, {0.1f, 0, 0}},
    };
    GameObject& rock = Make("rock", {0, 0, 0}, 5);
    Hull(rock);
    for (const Case& c : cases) {
        rock.transform().SetLocalScale(c.scale);
        EXPECT_TRUE(Hits(c.inside)) << c.scale.x << "," << c.scale.y << "," << c.scale.z;
        EXPECT_FALSE(Hits(c.outside)) << c.scale.x << "," << c.scale.y << "," << c.scale.z;
        Step();
    }
}

struct Counter : Behaviour {
    int stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
};

using ReceiverTest = PhysicsFixture;

// Receivers are kept per collider: components added to or removed from either object later are
// seen from the next event on.
TEST_F(ReceiverTest, ComponentsAddedOrRemovedLaterReceiveFromTheNextStep) {
    GameObject& volume = Make("volume", {0, 0, 0});
    Box(volume, glm::vec3(2), true);
    GameObject& body = Make("body", {0, 0, 0});
    Body(body, true);
    GameObject& child = Make("child", {0, 0, 0});
    child.transform().SetParent(&body.transform(), ParentMode::ZeroLocal);
    Box(child, glm::vec3(1));
    Step(2);  // the pair is established; nobody listens yet

    auto& onVolume = volume.AddComponent<Counter>();
    auto& onBody = body.AddComponent<Counter>();
    Step(3);
    EXPECT_EQ(onVolume.stays, 3);
    EXPECT_EQ(onBody.stays, 3);  // the body's object hears its child collider's pairs

    auto& second = volume.AddComponent<Counter>();
    Runtime::DestroyImmediate(onBody);
    Step(2);
    EXPECT_EQ(onVolume.stays, 5);
    EXPECT_EQ(second.stays, 2);
}

}  // namespace
