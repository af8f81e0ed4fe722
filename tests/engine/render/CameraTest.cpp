#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

using engine::Camera;
using engine::Viewport;

namespace {
constexpr float kPi = 3.14159265358979f;
}

TEST(RenderCamera, WorldToScreenTable) {
    Camera camera;  // at the origin, looking along +z
    camera.fovYDegrees = 60.0f;
    const Viewport viewport(800.0f, 600.0f);
    struct Case {
        const char* name;
        glm::vec3 point;
        // The ranges pin the direction of the shift more than its size. At 60 degrees and depth 10
        // the half height is 10 * tan(30) = 5.77 units over 300 pixels, about 52 pixels per unit,
        // so x = 2 lands near 504, inside 420 to 800.
        float minX, maxX, minY, maxY;
        bool behind;
    };
    const Case cases[] = {
        {"straight ahead is the centre", {0, 0, 10}, 399.5f, 400.5f, 299.5f, 300.5f, false},
        {"right maps right", {2, 0, 10}, 420.0f, 800.0f, 299.5f, 300.5f, false},
        {"left maps left", {-2, 0, 10}, 0.0f, 380.0f, 299.5f, 300.5f, false},
        {"up maps up (y from the bottom)", {0, 2, 10}, 399.5f, 400.5f, 320.0f, 600.0f, false},
        {"down maps down", {0, -2, 10}, 399.5f, 400.5f, 0.0f, 280.0f, false},
        {"behind is flagged", {0, 0, -5}, -1e9f, 1e9f, -1e9f, 1e9f, true},
        {"beside the eye is flagged", {3, 0, 0}, -1e9f, 1e9f, -1e9f, 1e9f, true},
    };
    for (const Case& c : cases) {
        const engine::ScreenPoint s = camera.WorldToScreen(c.point, viewport);
        EXPECT_EQ(s.behind, c.behind) << c.name;
        // A point level with the eye or behind it has no useful pixel, so its flag is the whole
        // result.
        if (c.behind) continue;
        EXPECT_GE(s.pixel.x, c.minX) << c.name;
        EXPECT_LE(s.pixel.x, c.maxX) << c.name;
        EXPECT_GE(s.pixel.y, c.minY) << c.name;
        EXPECT_LE(s.pixel.y, c.maxY) << c.name;
        // Depth is measured in world units along the view axis, which is plain z for this
        // unrotated camera at the origin.
        EXPECT_NEAR(s.depth, c.point.z, 1e-4f) << c.name;
    }
}

TEST(RenderCamera, TopOfTheFieldOfViewIsTheTopEdge) {
    Camera camera;
    camera.fovYDegrees = 90.0f;
    // With 90 degrees the half height equals the depth, since tan(45) = 1, so y = 10 at depth 10
    // sits exactly on the top edge.
    const engine::ScreenPoint s = camera.WorldToScreen({0, 10, 10}, Viewport(640, 480));
    EXPECT_NEAR(s.pixel.y, 480.0f, 1e-2f);
    const engine::ScreenPoint offset = camera.WorldToScreen({0, 0, 10}, Viewport(100, 50, 640, 480));
    // Pixels include the viewport's own offset: 100 + 640 / 2 = 420 and 50 + 480 / 2 = 290.
    EXPECT_NEAR(offset.pixel.x, 420.0f, 1e-3f);
    EXPECT_NEAR(offset.pixel.y, 290.0f, 1e-3f);
}

TEST(RenderCamera, RotationTurnsTheViewLeftHanded) {
    struct Case {
        const char* name;
        glm::quat rotation;
        glm::vec3 ahead;
        glm::vec3 toTheRight;
    };
    const Case cases[] = {
        // A positive turn about +y in a left-handed frame swings +z toward +x.
        {"yaw 90", glm::angleAxis(kPi / 2, glm::vec3(0, 1, 0)), {10, 0, 0}, {10, 0, -3}},
        {"yaw 180", glm::angleAxis(kPi, glm::vec3(0, 1, 0)), {0, 0, -10}, {-3, 0, -10}},
        {"pitch down 90", glm::angleAxis(kPi / 2, glm::vec3(1, 0, 0)), {0, -10, 0}, {3, -10, 0}},
    };
    for (const Case& c : cases) {
        Camera camera;
        camera.rotation = c.rotation;
        const Viewport viewport(400, 400);
        const auto centre = camera.WorldToScreen(c.ahead, viewport);
        EXPECT_FALSE(centre.behind) << c.name;
        EXPECT_NEAR(centre.pixel.x, 200.0f, 1e-2f) << c.name;
        EXPECT_NEAR(centre.pixel.y, 200.0f, 1e-2f) << c.name;
        const auto right = camera.WorldToScreen(c.toTheRight, viewport);
        // A mirrored handedness would put this point left of 200, so the check catches a flipped
        // axis that the centred point cannot show.
        EXPECT_GT(right.pixel.x, 250.0f) << c.name;
        EXPECT_NEAR(right.pixel.y, 200.0f, 1e-2f) << c.name;
    }
}

TEST(RenderCamera, LookAtFacesTheTargetAndMatchesGlmLookAtLH) {
    const glm::vec3 eye{3, 4, -6}, target{1, 0, 2};
    const Camera camera = Camera::LookAt(eye, target);
    const auto s = camera.WorldToScreen(target, Viewport(320, 240));
    EXPECT_NEAR(s.pixel.x, 160.0f, 1e-2f);
    EXPECT_NEAR(s.pixel.y, 120.0f, 1e-2f);
    const glm::mat4 expected = glm::lookAtLH(eye, target, glm::vec3(0, 1, 0));
    const glm::mat4 view = camera.View();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(view[c][r], expected[c][r], 1e-4f);

    // Straight down has no "up" to build from; it must still give a usable camera.
    const Camera down = Camera::LookAt({0, 10, 0}, {0, 0, 0});
    const auto d = down.WorldToScreen({0, 0, 0}, Viewport(320, 240));
    EXPECT_FALSE(d.behind);
    EXPECT_NEAR(d.pixel.x, 160.0f, 1e-2f);
    // The view direction is parallel to world up here, so a plain cross product would be zero and
    // normalising it would spread NaN into the pixel.
    EXPECT_FALSE(std::isnan(d.pixel.y));
}

TEST(RenderCamera, ScreenToRayRoundTripsThroughWorldToScreen) {
    Camera camera = Camera::LookAt({2, 5, -8}, {0, 1, 0});
    const Viewport viewport(1280, 720);
    const auto centreRay = camera.ScreenToRay({640, 360}, viewport);
    EXPECT_NEAR(glm::dot(centreRay.direction, camera.Forward()), 1.0f, 1e-4f);
    for (const glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(1280, 720), glm::vec2(100, 600), glm::vec2(900, 50)}) {
        const engine::ScreenRay ray = camera.ScreenToRay(pixel, viewport);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
        const auto back = camera.WorldToScreen(ray.At(20.0f), viewport);
        EXPECT_FALSE(back.behind);
        EXPECT_NEAR(back.pixel.x, pixel.x, 0.05f);
        EXPECT_NEAR(back.pixel.y, pixel.y, 0.05f);
    }
}

TEST(RenderCamera, ExplicitMatricesReplaceTheDerivedOnes) {
    Camera derived = Camera::LookAt({1, 2, -5}, {0, 0, 0});
    derived.fovYDegrees = 50.0f;
    Camera explicitCamera;
    explicitCamera.useExplicitMatrices = true;
    explicitCamera.explicitView = derived.View();
    // The aspect must equal that of the 400 by 300 viewport below, or the two x pixels would
    // differ.
    explicitCamera.explicitProjection = derived.Projection(4.0f / 3.0f);
    const Viewport viewport(400, 300);
    const glm::vec3 point{0.5f, 0.3f, 1.0f};
    const auto a = derived.WorldToScreen(point, viewport);
    const auto b = explicitCamera.WorldToScreen(point, viewport);
    EXPECT_NEAR(a.pixel.x, b.pixel.x, 1e-2f);
    EXPECT_NEAR(a.pixel.y, b.pixel.y, 1e-2f);
    // The position field was left at its default, so the eye has to be recovered from the explicit
    // view matrix.
    const glm::vec3 eye = explicitCamera.EyePosition();
    EXPECT_NEAR(glm::distance(eye, glm::vec3(1, 2, -5)), 0.0f, 1e-4f);
}
