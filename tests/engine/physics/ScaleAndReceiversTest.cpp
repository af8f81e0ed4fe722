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

// Each event reaches the behaviours whose type overrides it (an override inherited from a base
// included), whatever else shares the object.
struct EventTally : Behaviour {
    int enters = 0, stays = 0, exits = 0;
};
struct EnterTally : EventTally {
    void OnTriggerEnter(Collider&) override { ++enters; }
};
struct InheritedEnterTally : EnterTally {};
struct StayTally : EventTally {
    void OnTriggerStay(Collider&) override { ++stays; }
};
struct ExitTally : EventTally {
    void OnTriggerExit(Collider&) override { ++exits; }
};

TEST_F(ReceiverTest, EachEventReachesTheBehavioursThatTakeIt) {
    GameObject& volume = Make("volume", {0, 0, 0});
    Box(volume, glm::vec3(2), true);
    volume.AddComponent<EventTally>();  // takes no event, and stands first
    EventTally* tallies[] = {&volume.AddComponent<ExitTally>(), &volume.AddComponent<InheritedEnterTally>(),
                             &volume.AddComponent<StayTally>()};
    GameObject& mover = Make("mover", {10, 0, 0});
    Box(mover, glm::vec3(1));
    Step(1);
    mover.transform().SetPosition({0, 0, 0});
    Step(3);
    mover.transform().SetPosition({10, 0, 0});
    Step(2);
    struct Seen {
        int enters, stays, exits;
    };
    const Seen expected[] = {{0, 0, 1}, {1, 0, 0}, {0, 2, 0}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tallies[i]->enters, expected[i].enters);
        EXPECT_EQ(tallies[i]->stays, expected[i].stays);
        EXPECT_EQ(tallies[i]->exits, expected[i].exits);
    }
}

}  // namespace

namespace {

using CheckTest = PhysicsFixture;

// CheckBox answers from the first collider it finds; what it may find follows the mask, the
// trigger rule and each collider's own layer, also inside a body of several colliders.
TEST_F(CheckTest, CheckBoxFollowsMaskTriggersAndChildLayers) {
    GameObject& ground = Make("ground", {0, 0, 0}, 8);
    Box(ground, glm::vec3(1));
    GameObject& sensor = Make("sensor", {3, 0, 0}, 8);
    Box(sensor, glm::vec3(1), true);
    GameObject& cart = Make("cart", {6, 0, 0}, 0);
    Body(cart, true);
    GameObject& wheel = Make("wheel", {6, 0, 0}, 8);
    wheel.transform().SetParent(&cart.transform(), ParentMode::ZeroLocal);
    Box(wheel, glm::vec3(1));
    GameObject& frame = Make("frame", {6, 0, 0}, 0);
    frame.transform().SetParent(&cart.transform(), ParentMode::ZeroLocal);
    Box(frame, glm::vec3(1));
    for (int i = 0; i < 5; ++i) {  // debris of another layer around the ground
        GameObject& piece = Make("piece", {0.2f * static_cast<float>(i) - 0.4f, 0, 0}, 5);
        Box(piece, glm::vec3(0.2f));
    }
    struct Case {
        glm::vec3 at;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        bool hit;
    };
    const Case cases[] = {
        {{0, 0, 0}, 1u << 8, QueryTriggerInteraction::Collide, true},
        {{0, 0, 0}, 1u << 3, QueryTriggerInteraction::Collide, false},
        {{0, 0, 0}, 1u << 5, QueryTriggerInteraction::Collide, true},
        {{3, 0, 0}, 1u << 8, QueryTriggerInteraction::Collide, true},
        {{3, 0, 0}, 1u << 8, QueryTriggerInteraction::Ignore, false},
        {{6, 0, 0}, 1u << 8, QueryTriggerInteraction::Collide, true},  // the wheel
        {{6, 0, 0}, 1u << 0, QueryTriggerInteraction::Collide, true},  // the frame
        {{6, 0, 0}, 1u << 4, QueryTriggerInteraction::Collide, false},
        {{9, 0, 0}, ~0u, QueryTriggerInteraction::Collide, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Physics::CheckBox(c.at, glm::vec3(0.1f), glm::quat(1, 0, 0, 0), c.mask, c.triggers), c.hit)
            << c.at.x << " mask " << c.mask;
        EXPECT_EQ(!Physics::OverlapBox(c.at, glm::vec3(0.1f), glm::quat(1, 0, 0, 0), c.mask, c.triggers).empty(), c.hit)
            << c.at.x << " mask " << c.mask;
    }
}

}  // namespace

namespace {

// A piece dropped with a spin onto a floor, its hull built at `scale` or built at 1 and scaled to
// `scale` before its first step; returns where it ends.
std::pair<glm::vec3, glm::quat> DropSpinningPiece(float scale, bool scaledLater) {
    Runtime rt;
    Scene& scene = rt.scenes().CreateScene("drop");
    rt.scenes().SetActiveScene(scene);
    GameObject& floor = scene.CreateObject("floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({10, 1, 10});
    GameObject& piece = scene.CreateObject("piece");
    piece.transform().SetPosition({0, 1, 0});
    piece.transform().SetLocalScale(glm::vec3(scaledLater ? 1.0f : scale));
    auto& mesh = piece.AddComponent<MeshCollider>();
    mesh.SetConvex(true);
    mesh.SetMesh(kCube);
    auto& rb = piece.AddComponent<Rigidbody>();
    rb.SetMass(0.1f);
    if (scaledLater) {
        rt.Module<PhysicsWorld>().SyncTransforms();
        piece.transform().SetLocalScale(glm::vec3(scale));
    }
    rt.Module<PhysicsWorld>().SyncTransforms();  // the spin meets the body at its final size
    rb.AddTorque({0.02f, 0.01f, 0.015f}, ForceMode::Impulse);
    for (int i = 0; i < 40; ++i) rt.Tick(0.02f);
    return {piece.transform().position(), piece.transform().rotation()};
}

// Scaling a hull in place gives the very shape a fresh build at that scale gives: same bounds,
// same inertia, the same fall to the last bit.
TEST(HullScale, ScaledInPlaceMatchesBuiltAtThatScale) {
    for (float scale : {0.5f, 0.3f, 1.7f}) {
        const auto built = DropSpinningPiece(scale, false);
        const auto rescaled = DropSpinningPiece(scale, true);
        EXPECT_EQ(built.first, rescaled.first) << "scale " << scale;
        EXPECT_EQ(built.second, rescaled.second) << "scale " << scale;
    }
}

}  // namespace
