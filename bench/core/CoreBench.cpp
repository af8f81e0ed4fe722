// Frame cost of the object model: 10,000 objects each with an Update (target <= 0.3 ms a frame), and
// a frame of many behaviours that take no frame callback beside 200 that do, against the plain loop
// over those 200 (target: within 2x of it, the frame's own fixed work included, however many quiet
// ones there are).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/Runtime.h"

namespace {

// Two costs are timed on an own Runtime with a scene built before the loop: whole Ticks over many
// Behaviours, and one parent move followed by reading the world position of its 400 children.
struct Spinner : engine::Behaviour {
    float angle = 0;
    void Update() override { angle += engine::Time::deltaTime(); }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    engine::Runtime rt;
    engine::Scene& scene = rt.scenes().CreateScene("bench");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.CreateObject("o").AddComponent<Spinner>();
    // One Tick runs before the loop, so work that belongs to the first frame stays out of the
    // timing.
    rt.Tick(1.0f / 120.0f);
    for (auto _ : state) rt.Tick(1.0f / 120.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMillisecond);

// Reacts to events only, as most of an island's behaviours do.
struct Listener : engine::Behaviour {
    int heard = 0;
    void OnEnable() override { ++heard; }
};

void BM_FrameAmongQuietBehaviours(benchmark::State& state) {
    engine::Runtime rt;
    engine::Scene& scene = rt.scenes().CreateScene("bench");
    const auto quiet = static_cast<int>(state.range(0));
    constexpr int kUpdating = 200;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < quiet + kUpdating; ++i) {
        engine::GameObject& go = scene.CreateObject("o");
        if (i % (quiet / kUpdating + 1) == 0 && static_cast<int>(spinners.size()) < kUpdating)
            spinners.push_back(&go.AddComponent<Spinner>());
        else go.AddComponent<Listener>();
    }
    rt.Tick(1.0f / 120.0f);
    double frame = 0.0, floor = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        rt.Tick(1.0f / 120.0f);
        const auto t1 = std::chrono::steady_clock::now();
        // The floor: the same Updates from a plain list of the behaviours that have one.
        for (Spinner* s : spinners) s->Update();
        const auto t2 = std::chrono::steady_clock::now();
        frame += std::chrono::duration<double>(t1 - t0).count();
        floor += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frame / n * 1e6;
    state.counters["floor_us"] = floor / n * 1e6;
    state.counters["ratio"] = floor > 0.0 ? frame / floor : 0.0;
}
BENCHMARK(BM_FrameAmongQuietBehaviours)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_TransformChainWorldPosition(benchmark::State& state) {
    engine::Runtime rt;
    engine::Scene& scene = rt.scenes().CreateScene("bench");
    engine::GameObject& block = scene.CreateObject("block");
    std::vector<engine::Transform*> shards;
    for (int i = 0; i < 400; ++i)
        shards.push_back(&engine::GameObject::Create("shard", &block.transform()).transform());
    float x = 0;
    for (auto _ : state) {
        block.transform().SetPosition({x += 0.001f, 0, 0});
        for (engine::Transform* t : shards) benchmark::DoNotOptimize(t->position());
    }
}
BENCHMARK(BM_TransformChainWorldPosition);

}  // namespace
