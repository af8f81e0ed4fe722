#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Compares axis by axis with an absolute margin. Angle checks pass a wider one, since they are in
// degrees and come back through a rotation.
void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    Runtime rt;
    Scene& scene = rt.scenes().CreateScene("t");
};

}  // namespace

TEST_F(TransformTest, EulerAnglesApplyZThenXThenYAndReadBack) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 up;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},   // yaw right: forward turns to +x
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // pitch down: forward looks at the ground
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},  // roll: up tips to -x
        {{30, 90, 0}, {0.8660254f, -0.5f, 0}, {0.5f, 0.8660254f, 0}},
        {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        auto& go = scene.CreateObject("e");
        go.transform().SetEulerAngles(c.euler);
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectVec(go.transform().forward(), c.forward);
        ExpectVec(go.transform().up(), c.up);
        ExpectVec(go.transform().eulerAngles(), c.euler, 1e-2f);
    }
    auto& neg = scene.CreateObject("neg");
    neg.transform().SetEulerAngles({0, -90, 0});
    ExpectVec(neg.transform().eulerAngles(), {0, 270, 0}, 1e-2f);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    auto& cam = scene.CreateObject("cam");
    cam.transform().SetPosition({0, 5, -10});
    cam.transform().LookAt({0, 0, 0});
    // Target minus position: (0, 0, 0) - (0, 5, -10) = (0, -5, 10).
    ExpectVec(cam.transform().forward(), glm::normalize(glm::vec3(0, -5, 10)));
    EXPECT_NEAR(cam.transform().right().y, 0.0f, 1e-5f) << "no roll";
    EXPECT_GT(cam.transform().right().x, 0.99f);
    // From z = -10 to z = -20 at equal height, a half turn away from the default forward.
    cam.transform().LookAt({0, 5, -20});  // straight back
    ExpectVec(cam.transform().forward(), {0, 0, -1});
}

TEST_F(TransformTest, ParentingKeepsWorldPoseOrLocalOrZeroes) {
    auto& parent = scene.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});

    auto& a = scene.CreateObject("a");
    a.transform().SetPosition({10, 0, 2});
    a.transform().SetParent(&parent.transform(), ParentMode::KeepWorld);
    ExpectVec(a.transform().position(), {10, 0, 2});
    // The world offset from the parent is (0, 0, 2). Under a yaw of 90, world +z is local -x,
    // giving (-2, 0, 0), and the parent's scale of 2 halves it to (-1, 0, 0).
    ExpectVec(a.transform().localPosition(), {-1, 0, 0});
    // Keeping the world pose includes size: the child's local scale has to become 0.5 to cancel
    // the parent's 2.
    ExpectVec(a.transform().lossyScale(), {1, 1, 1});

    auto& b = scene.CreateObject("b");
    b.transform().SetPosition({1, 0, 0});
    b.transform().SetParent(&parent.transform(), ParentMode::KeepLocal);
    ExpectVec(b.transform().position(), {10, 0, -2});  // local +x under a yaw of 90 points to -z, scaled 2

    auto& c = scene.CreateObject("c");
    c.transform().SetPosition({7, 7, 7});
    c.transform().SetParent(&parent.transform(), ParentMode::ZeroLocal);
    // ZeroLocal discards the old (7, 7, 7) and puts the child on the parent's origin.
    ExpectVec(c.transform().position(), {10, 0, 0});

    // Moving the parent moves the children.
    parent.transform().SetPosition({0, 0, 0});
    // The local (-1, 0, 0) is unchanged; doubled and turned by 90 it is (0, 0, 2) from the
    // parent's new origin.
    ExpectVec(a.transform().position(), {0, 0, 2});
    a.transform().SetParent(nullptr);
    // Detaching without a mode keeps the world position. "b" and "c" remain as the two children.
    ExpectVec(a.transform().position(), {0, 0, 2});
    EXPECT_EQ(parent.transform().childCount(), 2);
}

TEST_F(TransformTest, MirrorScaleFlipsPointsNotDirections) {
    auto& go = scene.CreateObject("m");
    go.transform().SetLocalScale({-1, 1, 1});
    ExpectVec(go.transform().TransformPoint({1, 2, 3}), {-1, 2, 3});
    // Directions take the rotation but not the scale, so the mirrored x axis leaves this one as it
    // was.
    ExpectVec(go.transform().TransformDirection({1, 0, 0}), {1, 0, 0});
    ExpectVec(go.transform().InverseTransformPoint({-1, 2, 3}), {1, 2, 3});
}
