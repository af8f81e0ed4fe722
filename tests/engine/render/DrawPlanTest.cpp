#include "engine/render/DrawPlan.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// The tag becomes the x translation, so a packed instance can be traced back to its batch through
// model[3].x; y holds its index within the batch.
InstanceBatch Batch(MeshId mesh, glm::vec4 colour, int count, float tag) {
    InstanceBatch batch;
    batch.mesh = mesh;
    batch.material.colour = colour;
    for (int i = 0; i < count; ++i)
        batch.transforms.push_back(glm::translate(glm::mat4(1.0f), glm::vec3(tag, static_cast<float>(i), 0)));
    return batch;
}

bool AllKnown(MeshId mesh) { return mesh != 77; }

}  // namespace

TEST(RenderDrawPlan, MergesByMeshAndMaterialAndPutsBlendedLast) {
    const glm::vec4 red{1, 0, 0, 1}, glass{1, 1, 1, 0.5f}, blue{0, 0, 1, 1};
    RenderFrame frame;
    frame.batches.push_back(Batch(Meshes::Cube, glass, 2, 1));
    frame.batches.push_back(Batch(Meshes::Cube, red, 3, 2));
    frame.batches.push_back(Batch(Meshes::Sphere, red, 1, 3));
    frame.batches.push_back(Batch(Meshes::Cube, red, 4, 4));
    frame.batches.push_back(Batch(Meshes::Cube, blue, 0, 5));  // empty: no draw
    frame.batches.back().colours = {};
    frame.batches[1].colours = {glm::vec4(0.5f)};  // one colour for three instances

    DrawPlan plan;
    LogCapture capture;
    plan.Build(frame, AllKnown, true);
    ASSERT_EQ(plan.groups.size(), 3u);
    EXPECT_EQ(plan.groups[0].mesh, Meshes::Cube);
    EXPECT_EQ(plan.groups[0].instanceCount, 7u);
    EXPECT_EQ(plan.groups[1].mesh, Meshes::Sphere);
    EXPECT_TRUE(plan.groups[2].blended);
    // Seven red cubes and one sphere come first, so the glass starts at 7 + 1 = 8 although it was
    // submitted first.
    EXPECT_EQ(plan.groups[2].firstInstance, 8u);
    EXPECT_EQ(plan.instanceCount, 10u);
    ASSERT_EQ(plan.instances.size(), 10u);
    // Packed group by group, batches in submission order: red cubes (tags 2 then 4), sphere, glass.
    const float tags[] = {2, 2, 2, 4, 4, 4, 4, 3, 1, 1};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(plan.instances[i].model[3].x, tags[i]) << i;
    EXPECT_EQ(plan.instances[0].colour, glm::vec4(0.5f));
    EXPECT_EQ(plan.instances[1].colour, glm::vec4(1.0f));  // missing colours draw white
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "1 colours for 3 instances"));
}

TEST(RenderDrawPlan, UnknownMeshIsSkippedAndWarnedOnce) {
    RenderFrame frame;
    frame.batches.push_back(Batch(77, glm::vec4(1), 5, 0));
    frame.batches.push_back(Batch(Meshes::Cube, glm::vec4(1), 1, 0));
    DrawPlan plan;
    LogCapture capture;
    plan.Build(frame, AllKnown, false);
    // Building twice on the same plan shows that the second result replaces the first and that the
    // warning is not repeated.
    plan.Build(frame, AllKnown, false);
    EXPECT_EQ(plan.groups.size(), 1u);
    EXPECT_EQ(plan.instanceCount, 1u);
    // With the last argument false the instances are counted but not packed.
    EXPECT_TRUE(plan.instances.empty());
    EXPECT_EQ(capture.Count("unknown mesh id 77"), 1u);
}
