/*
 * Drives a renderer that counts work instead of drawing it, and checks its statistics, its
 * handling of mesh and texture uploads and its refusal to hand back pixels. Each test initialises
 * its own renderer, feeds it frames or resources and then reads counters and return values.
 */
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/MeshData.h"

using namespace engine;

TEST(RenderNull, CountsWhatAFrameWouldDraw) {
    NullRenderer renderer;
    ASSERT_TRUE(renderer.Init());
    RenderFrame frame;
    frame.viewportSize = {640, 480};
    for (int b = 0; b < 10; ++b) {
        InstanceBatch batch;
        // Batches that share a mesh count as one draw call, so these ten batches add two.
        batch.mesh = b < 8 ? Meshes::Cube : Meshes::Sphere;
        batch.transforms.assign(100, glm::mat4(1.0f));
        frame.batches.push_back(batch);
    }
    frame.lines.resize(3);
    frame.particles.resize(7);
    renderer.Render(frame);
    // The second pass separates running totals from per-frame ones: frames reaches 2, while
    // instances stays at 10 * 100 = 1000.
    renderer.Render(frame);
    const RenderStats stats = renderer.Stats();
    EXPECT_EQ(stats.frames, 2);
    EXPECT_EQ(stats.batches, 10);
    EXPECT_EQ(stats.instances, 1000);
    EXPECT_EQ(stats.drawCalls, 4);  // cubes, spheres, lines, particles
    EXPECT_EQ(stats.lines, 3);
    EXPECT_EQ(stats.particles, 7);
    // A cube has 12 triangles, and each line and particle counts as 2.
    EXPECT_EQ(renderer.LastFrameTriangles(),
              800 * 12 + 200 * MeshData::Builtin(Meshes::Sphere).TriangleCount() + 2 * (3 + 7));

    renderer.Render(RenderFrame{});
    EXPECT_EQ(renderer.Stats().drawCalls, 0);
    EXPECT_EQ(renderer.Stats().frames, 3);
}

TEST(RenderNull, MeshesAndTexturesAreValidatedLikeTheRealOne) {
    NullRenderer renderer;
    ASSERT_TRUE(renderer.Init());
    LogCapture capture;
    const std::vector<glm::vec3> tri{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const MeshId mesh = renderer.UploadMesh(tri, {}, {});
    EXPECT_GE(mesh, Meshes::FirstUser);
    // Three vertices allow indices 0 to 2, so 5 points past the end.
    const std::vector<std::uint32_t> bad{0, 1, 5};
    EXPECT_EQ(renderer.UploadMesh(tri, {}, bad), Meshes::None);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "out of range"));

    RenderFrame frame;
    InstanceBatch batch;
    batch.mesh = mesh;
    batch.transforms.assign(4, glm::mat4(1.0f));
    frame.batches.push_back(batch);
    renderer.Render(frame);
    EXPECT_EQ(renderer.Stats().instances, 4);
    // The frame still names the destroyed mesh, so its batch must be skipped, not counted.
    renderer.DestroyMesh(mesh);
    renderer.Render(frame);
    EXPECT_EQ(renderer.Stats().instances, 0);

    const std::vector<std::uint8_t> pixels(2 * 2 * 4, 255);
    EXPECT_NE(renderer.CreateTexture(2, 2, pixels), 0u);
    // 3 x 2 pixels need 24 bytes, but the buffer holds 16.
    EXPECT_EQ(renderer.CreateTexture(3, 2, pixels), 0u);
    EXPECT_EQ(renderer.CreateTexture(0, 0, {}), 0u);
    EXPECT_EQ(renderer.TextureCount(), 1u);
}

TEST(RenderNull, ScreenshotFailsWithALogLine) {
    NullRenderer renderer;
    ASSERT_TRUE(renderer.Init());
    renderer.Render(RenderFrame{});
    LogCapture capture;
    EXPECT_FALSE(renderer.SaveScreenshot("/tmp/never-written.png"));
    EXPECT_TRUE(capture.Contains("no screenshot"));
    PixelImage image;
    EXPECT_FALSE(renderer.ReadPixels(image));
    EXPECT_TRUE(image.Empty());
}
