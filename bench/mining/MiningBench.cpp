// Mining costs: one frame of a miner digging on island 1 (game logic plus physics), one visit of
// the strike's sphere test over a 400-shard block, and the chunk culling of a whole island.
#include <benchmark/benchmark.h>

#include "bench/common/IslandWorld.h"
#include "engine/core/Log.h"
#include "game/mining/GroundCluster.h"
#include "game/mining/RandomizeGemsSpawn.h"
#include "game/mining/ShardRenderer.h"

namespace {

using World = bench::IslandWorld;

// The miner walks into the first block of floor 0 (every floor of island 1 is equally wide) and
// digs it out; each iteration is one 60 Hz frame of the whole level with physics, with the scene's
// settings object there as in the game.
void BM_DigFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 60; ++i) world.rt.Tick(1.0f / 60.0f);  // walk up and start digging
    for (auto _ : state) world.rt.Tick(1.0f / 60.0f);
    auto* block = world.level->PartOfFloor[0].Ground[0]->gameObject().GetComponent<game::GroundCluster>();
    state.counters["shardsLeft"] = static_cast<double>(block->shards.size());
}
BENCHMARK(BM_DigFrame)->Iterations(420)->Unit(benchmark::kMicrosecond);

void BM_StrikePass400(benchmark::State& state) {
    engine::Runtime rt;
    engine::Scene& scene = rt.scenes().CreateScene("Strike");
    rt.scenes().SetActiveScene(scene);
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::GameObject& block = scene.CreateObject("Block");
    block.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 10; ++j)
            for (int k = 0; k < 2; ++k) {
                engine::GameObject& piece = engine::GameObject::Create("Shard", &block.transform());
                piece.transform().SetLocalPosition({0.25f - 0.5f * k, 0.25f + 0.5f * j, -4.75f + 0.5f * i});
                piece.transform().SetLocalScale(glm::vec3(0.5f));
                piece.AddComponent<game::ShardRenderer>();
            }
    auto& cluster = block.AddComponent<game::GroundCluster>();
    cluster.ReworkClusters();
    cluster.SetHealth(1e300);  // the pass always scans all 400; nothing breaks
    float x = -5.0f;
    for (auto _ : state) {
        cluster.StrikePass({x, 0.45f, 0.0f}, 0.55f, 1.0);
        x = x > 5.0f ? -5.0f : x + 0.01f;
    }
    state.counters["shards"] = static_cast<double>(cluster.shards.size());
}
BENCHMARK(BM_StrikePass400)->Unit(benchmark::kMicrosecond);

// All ten blocks of island 1 culled for a miner that crosses floors, so chunks switch.
void BM_CullIsland(benchmark::State& state) {
    World world({.miner = false});
    std::vector<game::RandomizeGemsSpawn*> blocks;
    for (auto& f : world.level->PartOfFloor)
        for (auto& b : f.Ground) blocks.push_back(b.Get());
    int step = 0;
    for (auto _ : state) {
        const glm::vec3 miner(-16.0f + static_cast<float>(step % 33), -5.0f * (1 + (step / 33) % 5), 4.0f);
        for (auto* b : blocks) b->Cull(miner);
        ++step;
    }
    state.counters["blocks"] = static_cast<double>(blocks.size());
}
BENCHMARK(BM_CullIsland)->Unit(benchmark::kMicrosecond);

}  // namespace
