// Frame cost of the object model: 10,000 objects each with an Update (target <= 0.3 ms a frame).
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"

namespace {

struct Spinner : engine::Behaviour {
    float angle = 0;
    void Update() override { angle += engine::Time::deltaTime(); }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    engine::Runtime rt;
    engine::Scene& scene = rt.scenes().CreateScene("bench");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.CreateObject("o").AddComponent<Spinner>();
    rt.Tick(1.0f / 120.0f);
    for (auto _ : state) rt.Tick(1.0f / 120.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMillisecond);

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
