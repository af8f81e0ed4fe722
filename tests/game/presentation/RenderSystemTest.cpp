#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene_render/CameraView.h"
#include "engine/scene_render/ColouredPiece.h"
#include "engine/scene_render/LineRenderer.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/scene_render/RenderSystem.h"

using namespace engine;

class RenderSystemTest : public ::testing::Test {
protected:
    RenderSystemTest() { scene = &runtime.scenes().CreateScene("Test"); }
    Runtime runtime;
    Scene* scene = nullptr;
    // Each call has to reach the same module, since tests set the renderer through one call and
    // read the frame through another.
    RenderSystem& rs() { return runtime.Module<RenderSystem>(); }
};

TEST_F(RenderSystemTest, FiveThousandShardsAreAFewBatches) {
    {
        Runtime::BuildScope scope;
        for (int i = 0; i < 5000; ++i) {
            auto& go = scene->CreateObject("Shard");
            go.transform().SetPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
            auto& r = go.AddComponent<MeshRenderer>();
            r.material.colour = (i % 3 == 0) ? glm::vec4(0.5f, 0.4f, 0.3f, 1) : glm::vec4(0.3f, 0.3f, 0.3f, 1);
            if (i % 100 == 0) r.SetColour({0.2f, 0.9f, 1.0f, 1.0f});  // gems
        }
        // Far enough back to see every shard.
        auto& camera = scene->CreateObject("Camera");
        camera.transform().SetPosition({25, 50, -150});
        camera.transform().LookAt({25, 50, 0});
        camera.AddComponent<CameraView>();
    }
    ASSERT_TRUE(rs().SetRenderer(std::make_unique<NullRenderer>()));
    runtime.Tick(0.02f);
    const RenderFrame& frame = rs().LastFrame();
    ASSERT_EQ(frame.batches.size(), 2u);
    size_t instances = 0;
    for (const auto& b : frame.batches) {
        instances += b.transforms.size();
        EXPECT_TRUE(b.colours.empty() || b.colours.size() == b.transforms.size());
    }
    EXPECT_EQ(instances, 5000u);
    EXPECT_LE(rs().Stats().drawCalls, 2);
    EXPECT_EQ(rs().Stats().instances, 5000);

    // Switched-off shards drop out, and a batch nobody uses any more goes.
    for (GameObject* go : scene->AllObjects())
        if (auto* r = go->GetComponent<MeshRenderer>(); r && r->material.colour.r > 0.4f) go->SetActive(false);
    runtime.Tick(0.02f);
    ASSERT_EQ(rs().LastFrame().batches.size(), 1u);
    EXPECT_EQ(rs().LastFrame().batches[0].transforms.size(), 5000u - 1667u);
}

TEST_F(RenderSystemTest, CameraComesFromTheCameraViewTransform) {
    {
        Runtime::BuildScope scope;
        auto& cam = scene->CreateObject("Camera");
        cam.transform().SetPosition({1, 2, 3});
        cam.AddComponent<CameraView>().fieldOfView = 45.0f;
    }
    RenderFrame frame;
    // Gather fills a frame the caller owns, so no renderer or tick is needed here.
    rs().Gather(frame);
    EXPECT_EQ(frame.camera.position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(frame.camera.fovYDegrees, 45.0f);
}

TEST_F(RenderSystemTest, DashedLineScrollsWithItsOffset) {
    LineRenderer* line;
    {
        Runtime::BuildScope scope;
        line = &scene->CreateObject("Guide").AddComponent<LineRenderer>();
        line->points = {{0, 0, 0}, {10, 0, 0}};
        line->dashLength = 1.0f;
    }
    std::vector<LineSegment> segments;
    line->AppendSegments(segments);
    // A dash of 1 and a gap of 1 make a period of 2, so a line of length 10 holds dashes starting
    // at 0, 2, 4, 6 and 8.
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_FLOAT_EQ(segments[0].start.x, 0.0f);
    // AppendSegments adds to the vector, so without clearing it index 0 would still be the dash
    // from the earlier call.
    segments.clear();
    line->textureOffset = 0.25f;  // a quarter period: the dashes move half a dash forward
    line->AppendSegments(segments);
    EXPECT_FLOAT_EQ(segments[0].start.x, 0.5f);
    EXPECT_FLOAT_EQ(segments[0].end.x, 1.5f);
    segments.clear();
    line->textureOffset = 1.75f;  // whole periods wrap; the dash cut by the line's start is clipped
    line->AppendSegments(segments);
    // The fraction 0.75 of a period of 2 shifts the dashes by 1.5. The one that would run from
    // -0.5 to 0.5 is cut to 0 to 0.5, and the next starts at 1.5.
    EXPECT_FLOAT_EQ(segments[0].start.x, 0.0f);
    EXPECT_FLOAT_EQ(segments[0].end.x, 0.5f);
    EXPECT_FLOAT_EQ(segments[1].start.x, 1.5f);
}

TEST_F(RenderSystemTest, FrameProvidersAddTheirBatchesEveryFrameWithoutPilingUp) {
    rs().SetRenderer(std::make_unique<NullRenderer>());
    rs().AddFrameProvider([](RenderFrame& f) {
        InstanceBatch b;
        b.transforms.push_back(glm::mat4(1.0f));
        f.batches.push_back(b);
    });
    // Two ticks are needed to show piling up: if batches were kept between frames, the provider
    // would have left 2 by now.
    runtime.Tick(0.02f);
    runtime.Tick(0.02f);
    EXPECT_EQ(rs().LastFrame().batches.size(), 1u);
    BurstSettings dust;
    dust.count = 7;
    rs().Burst({0, 0, 0}, dust);
    runtime.Tick(0.02f);
    EXPECT_EQ(rs().LastFrame().particles.size(), 7u);
    // Sixty ticks make 1.2 s, which must outlast the burst's default lifetime.
    for (int i = 0; i < 60; ++i) runtime.Tick(0.02f);
    EXPECT_EQ(rs().FreeParticleCount(), 0u);
}

TEST_F(RenderSystemTest, AStrikesShakeJoltsTheDrawnEyeAndDiesAwayWithoutMovingTheCamera) {
    CameraView* view = nullptr;
    {
        Runtime::BuildScope scope;
        auto& cam = scene->CreateObject("Camera");
        cam.transform().SetPosition({1, 2, -10});
        view = &cam.AddComponent<CameraView>();
    }
    ASSERT_TRUE(rs().SetRenderer(std::make_unique<NullRenderer>()));
    runtime.Tick(0.02f);
    ASSERT_EQ(rs().MainCameraView(), view);
    view->Shake(0.05f, 0.12f);
    // One tick of 0.02 s falls well inside the 0.12 s shake, so the eye is still displaced when it
    // is measured.
    runtime.Tick(0.02f);
    const glm::vec3 jolt = rs().CurrentCamera().position - glm::vec3(1, 2, -10);
    EXPECT_GT(glm::length(jolt), 1e-4f) << "the drawn eye moves";
    // The factor 1.5 leaves room for two axes at once: 0.05 on both x and y has length of about
    // 0.071, below the limit of 0.075.
    EXPECT_LE(glm::length(jolt), 0.05f * 1.5f) << "by no more than the kick";
    // The camera is not rotated, so it looks along z and a sideways jolt can only show in x and y.
    EXPECT_FLOAT_EQ(jolt.z, 0.0f) << "across the view only";
    EXPECT_EQ(view->transform().position(), glm::vec3(1, 2, -10)) << "the camera object stays put";
    for (int i = 0; i < 10; ++i) runtime.Tick(0.02f);
    // After 0.22 s in all the shake is over, and the exact comparison means no remainder may be
    // left in the eye position.
    EXPECT_EQ(rs().CurrentCamera().position, glm::vec3(1, 2, -10)) << "and settles back";
}

// A coloured piece is drawn at its place in the parent's frame, at its size, while its own scale
// stays 1 (what is put under it is not stretched).
TEST_F(RenderSystemTest, AColouredPieceIsDrawnAtItsPlaceAndSizeInItsParentsFrame) {
    MeshRenderer* piece = nullptr;
    {
        Runtime::BuildScope scope;
        auto& parent = scene->CreateObject("Parent");
        parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
        piece = &ColouredPiece::Add(parent, "Roof", Meshes::Sphere, {0.0f, 2.0f, 0.0f}, {3.0f, 0.5f, 2.0f},
                                    {0.2f, 0.4f, 0.8f, 1.0f});
    }
    EXPECT_EQ(piece->gameObject().name(), "Roof");
    EXPECT_EQ(piece->gameObject().transform().parent(), &GameObject::Find("Parent")->transform());
    EXPECT_EQ(piece->mesh, Meshes::Sphere);
    EXPECT_EQ(piece->material.colour, glm::vec4(0.2f, 0.4f, 0.8f, 1.0f));
    EXPECT_EQ(piece->gameObject().transform().localScale(), glm::vec3(1.0f));
    const glm::mat4 world = piece->WorldMatrix();
    EXPECT_EQ(glm::vec3(world[3]), glm::vec3(10.0f, 2.0f, 0.0f));
    EXPECT_EQ(glm::vec3(world[0][0], world[1][1], world[2][2]), glm::vec3(3.0f, 0.5f, 2.0f));
}

// What can neither be seen nor cast a shadow on what is seen never reaches the renderer: out of the
// view and the sun's shadow map, or under an opaque slab (an island's ground) seen from above it;
// what the sun's map still needs stays while the sun casts shadows.
TEST_F(RenderSystemTest, WhatCannotBeSeenIsLeftOutOfTheFrameAndItsDrawCalls) {
    struct Case {
        const char* name;
        glm::vec3 at;
        bool keptWithShadow, keptWithoutShadow;
    };
    const Case cases[] = {
        {"in view", {0, 0, 0}, true, true},
        {"behind the eye", {0, 5, -60}, false, false},
        {"out of view, in the sun's map", {-18, 0, 0}, true, false},
        {"out of view and the sun's map", {90, 0, 0}, false, false},
        {"under the slab, in view", {0, -3, 2}, false, false},
        {"under the slab, out of view but in the sun's map", {-18, -3, 0}, false, false},
        {"below the slab's level, in front of it, in view", {0, -2.5f, -3.5f}, true, true},
    };
    {
        Runtime::BuildScope scope;
        auto& camera = scene->CreateObject("Camera");
        camera.transform().SetPosition({0, 6, -12});
        camera.transform().LookAt({0, 0, 0});
        camera.AddComponent<CameraView>().fieldOfView = 40.0f;
        int n = 0;
        for (const Case& c : cases) {
            auto& go = scene->CreateObject(c.name);
            go.transform().SetPosition(c.at);
            // Each its own colour: its own batch, so the draw calls count the instances.
            go.AddComponent<MeshRenderer>().material.colour = {0.1f * static_cast<float>(++n), 0.5f, 0.5f, 1.0f};
        }
    }
    ASSERT_TRUE(rs().SetRenderer(std::make_unique<NullRenderer>()));
    rs().SetViewportSize(720, 1280);
    // The sun straight overhead, its map around the middle; the slab a ground plate a metre thick.
    rs().lightDirection = {0, -1, 0};
    rs().shadow.enabled = true;
    rs().shadow.centre = {0, 0, 0};
    rs().shadow.radius = 20.0f;
    rs().AddFrameProvider([this](RenderFrame&) { rs().occluders.push_back({{-30, -2, -2}, {4, -1, 8}}); });
    auto drawn = [&](const char* name) {
        const glm::vec3 at = GameObject::Find(name)->transform().position();
        for (const InstanceBatch& b : rs().LastFrame().batches)
            for (const glm::mat4& m : b.transforms)
                if (glm::vec3(m[3]) == at) return true;
        return false;
    };
    const int all = static_cast<int>(std::size(cases));
    for (const bool shadow : {true, false}) {
        rs().shadow.enabled = shadow;
        runtime.Tick(0.02f);
        int kept = 0;
        for (const Case& c : cases) {
            const bool expected = shadow ? c.keptWithShadow : c.keptWithoutShadow;
            EXPECT_EQ(drawn(c.name), expected) << c.name << (shadow ? ", with the sun's shadow" : ", without it");
            kept += expected ? 1 : 0;
        }
        EXPECT_EQ(rs().LastCull().kept, static_cast<std::size_t>(kept));
        EXPECT_EQ(rs().LastCull().culled, static_cast<std::size_t>(all - kept));
        EXPECT_EQ(rs().Stats().drawCalls, kept);
    }
    // The slab goes with the frame that set it, and with culling off everything is drawn.
    rs().RemoveFrameProvider(1);
    runtime.Tick(0.02f);
    EXPECT_TRUE(drawn("under the slab, in view"));
    rs().culling = false;
    runtime.Tick(0.02f);
    EXPECT_EQ(rs().Stats().drawCalls, all);
    EXPECT_EQ(rs().LastCull().culled, 0u);
}
