// CPU cost of the render gather for a synthetic 50,000-shard mine and of the UI pass of the game screen.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/mining/ShardRenderer.h"
#include "game/presentation/IslandView.h"
#include "game/presentation/PresentationParts.h"

namespace {

// Times the CPU side of two render gathers and one UI pass, with no renderer created and nothing
// drawn. Each benchmark owns its Runtime, fills a scene inside a BuildScope, and only then enters
// the timed loop, so object creation stays out of the figures. The gathers go through RenderSystem
// and leave their result in its last frame, while the UI benchmark repeats UiSystem::BuildFrame on
// the finished game screen.
void BM_GatherMeshRenderers(benchmark::State& state) {
    engine::Runtime runtime;
    auto& scene = runtime.scenes().CreateScene("Bench");
    {
        engine::Runtime::BuildScope scope;
        for (int i = 0; i < state.range(0); ++i) {
            auto& go = scene.CreateObject("Shard");
            // Rows of 200 at half-unit spacing, growing downwards: i = 201 lands in column 1, row
            // 1, at (0.5, -0.5, 4). The row division must stay an integer one, before the cast, or
            // the rows would slope.
            go.transform().SetPosition({static_cast<float>(i % 200) * 0.5f, -static_cast<float>(i / 200) * 0.5f, 4});
            go.transform().SetLocalScale(glm::vec3(0.5f));
            auto& r = go.AddComponent<engine::MeshRenderer>();
            r.material.colour = glm::vec4(0.3f + 0.1f * static_cast<float>(i % 4), 0.3f, 0.3f, 1);
            // Multiples of 20 are also multiples of 4, so these recoloured shards all have the
            // first of the four material colours, the one with red 0.3.
            if (i % 20 == 0) r.SetColour({0.2f, 0.9f, 1, 1});
        }
    }
    auto& rs = runtime.Module<engine::RenderSystem>();
    engine::RenderFrame frame;
    for (auto _ : state) {
        // LastFrame() hands out a const reference; the cast lets Gather write into that same
        // frame, which the next line and the counter after the loop then read.
        rs.Gather(const_cast<engine::RenderFrame&>(rs.LastFrame()));
        benchmark::DoNotOptimize(rs.LastFrame().batches.data());
    }
    state.counters["batches"] = static_cast<double>(rs.LastFrame().batches.size());
}
BENCHMARK(BM_GatherMeshRenderers)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_GatherShardLooks(benchmark::State& state) {
    engine::Runtime runtime;
    auto& scene = runtime.scenes().CreateScene("Bench");
    {
        engine::Runtime::BuildScope scope;
        for (int i = 0; i < state.range(0); ++i) {
            auto& go = scene.CreateObject("Shard");
            go.transform().SetPosition({static_cast<float>(i % 200) * 0.5f, -static_cast<float>(i / 200) * 0.5f, 4});
            // All shards share one colour here, unlike the four material colours of the mesh
            // benchmark.
            go.AddComponent<game::ShardRenderer>().color = {0.4f, 0.3f, 0.2f, 1};
        }
        scene.CreateObject("IslandView").AddComponent<game::IslandView>();
    }
    auto& rs = runtime.Module<engine::RenderSystem>();
    for (auto _ : state) {
        rs.Gather(const_cast<engine::RenderFrame&>(rs.LastFrame()));
        benchmark::DoNotOptimize(rs.LastFrame().batches.data());
    }
}
BENCHMARK(BM_GatherShardLooks)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_GameScreenUiPass(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.Module<engine::TweenManager>();
    auto& scene = runtime.scenes().CreateScene("Bench");
    {
        engine::Runtime::BuildScope scope;
        game::BuildPresentation(scene, nullptr, 25.0f, 30.0f);
    }
    auto& ui = runtime.Module<engine::UiSystem>();
    ui.SetScreenSize({720, 1280});
    // One tick after the screen size is set keeps any first-tick work on the new objects out of
    // the timed loop.
    runtime.Tick(0.02f);
    for (auto _ : state) {
        ui.BuildFrame();
        benchmark::DoNotOptimize(ui.lastDrawStats().vertices);
    }
    state.counters["graphics"] = ui.lastDrawStats().graphicsDrawn;
    state.counters["vertices"] = ui.lastDrawStats().vertices;
}
BENCHMARK(BM_GameScreenUiPass)->Unit(benchmark::kMicrosecond);

}  // namespace
