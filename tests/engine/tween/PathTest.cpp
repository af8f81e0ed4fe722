#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One symmetric arch from (0,0,0) to (2,0,0): handles straight up at both ends.
const std::vector<glm::vec3> kArch = {
    {0, -1, 0}, {0, 0, 0}, {0, 1, 0},   // in-handle (unused), anchor, out-handle
    {2, 1, 0},  {2, 0, 0}, {2, -1, 0},  // in-handle, anchor, out-handle (unused)
};

class PathTest : public ::testing::Test {
protected:
    Runtime rt;
    Scene& scene = rt.scenes().CreateScene("t");
    GameObject& blob = scene.CreateObject("blob");
    Transform& tf = blob.transform();
};

TEST_F(PathTest, BezierMidpointAtConstantAndPerSegmentSpeed) {
    for (PathSpeed speed : {PathSpeed::Constant, PathSpeed::PerSegment}) {
        SCOPED_TRACE(static_cast<int>(speed));
        // The first pass leaves the object at (2, 0, 0), so it goes back to the first anchor.
        // Starting there must add no lead-in segment: with PerSegment an extra one would use up
        // the first half of the time, and the object would still be at (0, 0, 0) at the midpoint
        // check.
        tf.SetPosition({0, 0, 0});
        PathOptions options;
        options.kind = PathKind::CubicBezier;
        options.speed = speed;
        Tween t = Tweens::Path(tf, kArch, 1.0f, options).SetEase(Ease::Linear);
        rt.Tick(0.5f / 2);
        rt.Tick(0.5f / 2);
        // B(0.5) = 1/8 P0 + 3/8 P1 + 3/8 P2 + 1/8 P3; the arch is symmetric, so half the length is there too.
        ExpectNear(tf.position(), {1.0f, 0.75f, 0.0f});
        rt.Tick(0.25f);
        rt.Tick(0.25f);
        EXPECT_EQ(tf.position(), glm::vec3(2, 0, 0));
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(PathTest, ConstantSpeedCoversEqualDistancesWhilePerSegmentSplitsTheTime) {
    const std::vector<glm::vec3> corner = {{1, 0, 0}, {1, 3, 0}};  // lengths 1 then 3
    const TweenPath path({0, 0, 0}, corner, PathKind::Linear, 10);
    EXPECT_FLOAT_EQ(path.Length(), 4.0f);
    // Half of 4 units is 2: one along x, then one up.
    ExpectNear(path.At(0.5f, PathSpeed::Constant), {1, 1, 0});
    // Each segment gets half the time whatever its length, so 0.5 is the corner and 0.75 is
    // halfway up the second segment, at y = 1.5.
    ExpectNear(path.At(0.5f, PathSpeed::PerSegment), {1, 0, 0});
    ExpectNear(path.At(0.75f, PathSpeed::PerSegment), {1, 1.5f, 0});
    ExpectNear(path.At(-1.0f, PathSpeed::Constant), {0, 0, 0});
    ExpectNear(path.At(2.0f, PathSpeed::Constant), {1, 3, 0});

    // Arc-length lookup on a curve: equal progress steps give near-equal chord lengths.
    const TweenPath arch({0, 0, 0}, kArch, PathKind::CubicBezier, 10);
    float minStep = 1e9f, maxStep = 0.0f;
    glm::vec3 prev = arch.At(0.0f, PathSpeed::Constant);
    for (int i = 1; i <= 20; ++i) {
        const glm::vec3 p = arch.At(static_cast<float>(i) / 20.0f, PathSpeed::Constant);
        minStep = std::min(minStep, glm::length(p - prev));
        maxStep = std::max(maxStep, glm::length(p - prev));
        prev = p;
    }
    // The steps are chords between samples, slightly shorter than the arc where it bends, so the
    // ratio is near 1 but not equal to it.
    EXPECT_LT(maxStep / minStep, 1.1f);
}

TEST_F(PathTest, PathStartsWhereTheObjectIsWhenTheTweenStarts) {
    // A chain of anchors, each shaped by the handles around it; the object starts off the first anchor.
    const std::vector<glm::vec3> chain = {
        {0, 1.5f, 0},  {0, 1, 0}, {0, 0.5f, 0},   //
        {0, 0.5f, 2},  {0, 0, 2}, {0, -0.5f, 2},  //
        {3, -0.5f, 2}, {3, 0, 2}, {3, 0.5f, 2},
    };
    PathOptions options;
    options.kind = PathKind::CubicBezier;
    options.speed = PathSpeed::PerSegment;
    // The start off the first anchor plus three anchors make three segments of 0.3 s each, after
    // 0.1 s of delay.
    Tweens::Path(tf, chain, 0.9f, options).SetEase(Ease::Linear).SetDelay(0.1f);
    tf.SetPosition({0, 3, 0});  // moved after creation: the lead-in segment starts here
    rt.Tick(0.1f);
    ExpectNear(tf.position(), {0, 3, 0});
    rt.Tick(0.3f);  // one of three segments: on the first anchor
    ExpectNear(tf.position(), {0, 1, 0}, 1e-3f);
    rt.Tick(0.3f);
    ExpectNear(tf.position(), {0, 0, 2}, 1e-3f);
    rt.Tick(0.3f);
    EXPECT_EQ(tf.position(), glm::vec3(3, 0, 2));
}

TEST_F(PathTest, BadPointListsFallBackToStraightSegments) {
    LogCapture log;
    PathOptions options;
    options.kind = PathKind::CubicBezier;
    // Two points cannot form a group of in-handle, anchor and out-handle, so they become plain
    // corners after a warning.
    Tweens::Path(tf, {{0, 0, 2}, {0, 2, 2}}, 0.5f, options).SetEase(Ease::Linear);
    rt.Tick(0.25f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "threes"));
    ExpectNear(tf.position(), {0, 0, 2});  // halfway along 2 + 2 units of polyline
    rt.Tick(0.25f);
    EXPECT_EQ(tf.position(), glm::vec3(0, 2, 2));

    GameObject& still = scene.CreateObject("still");
    still.transform().SetPosition({5, 5, 5});
    // An empty list leaves the object in place, yet the tween still runs out and counts as
    // complete.
    Tween empty = Tweens::Path(still.transform(), {}, 0.25f);
    rt.Tick(0.25f);
    EXPECT_EQ(still.transform().position(), glm::vec3(5, 5, 5));
    EXPECT_TRUE(empty.IsComplete());
}

TEST_F(PathTest, LocalAndRelativePathsFollowTheParent) {
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    tf.SetParent(&parent.transform(), ParentMode::ZeroLocal);
    PathOptions options;
    options.local = true;
    // Relative local points are offsets from the local start, which ZeroLocal put at the origin.
    // Halfway is local (0, 1, 0), which the parent at x = 10 turns into world (10, 1, 0).
    Tweens::Path(tf, {{0, 2, 0}}, 0.5f, options).SetRelative().SetEase(Ease::Linear);
    rt.Tick(0.25f);
    ExpectNear(tf.position(), {10, 1, 0});
    rt.Tick(0.25f);
    ExpectNear(tf.localPosition(), {0, 2, 0});
}

}  // namespace
