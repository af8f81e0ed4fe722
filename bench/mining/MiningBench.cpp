// Mining costs: one frame of a miner digging on island 1 (game logic plus physics), one visit of
// the strike's sphere test over a 400-shard block, and the chunk culling of a whole island.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/GameContent.h"
#include "game/flow/InventoryController.h"
#include "game/flow/SaveDataManager.h"
#include "game/level/IslandBuilder.h"
#include "game/level/RecipeValues.h"
#include "game/mining/GroundCluster.h"
#include "game/mining/LevelController.h"
#include "game/mining/MiningLayers.h"
#include "game/mining/MiningParts.h"

namespace {

using engine::json::Json;

class Walker : public engine::Behaviour {
public:
    void FixedUpdate() override {
        auto* body = gameObject().GetComponent<engine::Rigidbody>();
        glm::vec3 v = body->velocity();
        v.x = transform().position().x < -2.5f ? 1.5f : 0.0f;
        body->SetVelocity(v);
    }
};

struct World {
    engine::Runtime rt;
    engine::Scene* scene;
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::OpenInMemory();
    game::LevelController* level = nullptr;

    explicit World(bool withMiner) : scene(&rt.scenes().CreateScene("Level_1")) {
        engine::Log::SetLevel(engine::LogLevel::Error);
        rt.scenes().SetActiveScene(*scene);
        engine::Prefs::Bind(store.get());
        game::SaveDataManager::ResetCaches();
        game::GameContent::SetDirectory(DEEPISLE_BENCH_CONTENT_DIR);
        engine::WallClock::Install(std::make_shared<engine::ManualClock>());
        engine::Random::InitState(7);
        game::InventoryController::ResetHolders();
        game::InventoryController::Gems.Value(std::vector<int32_t>(6, 0));
        game::IslandParts::Clear();
        game::RegisterMiningParts();
        game::IslandParts::Register("player", 600, [withMiner](game::IslandBuildContext& c, const Json&) {
            if (!withMiner) return;
            engine::GameObject& p = c.scene.CreateObject("Player");
            p.SetLayer(game::MiningLayers::Player);
            p.transform().SetPosition({-14.0f, -5.0f, 4.0f});
            p.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
            auto& body = p.AddComponent<engine::Rigidbody>();
            body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation |
                                engine::RigidbodyConstraints::FreezePositionZ);
            auto& capsule = p.AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(0.3f);
            capsule.SetHeight(1.8f);
            capsule.SetCenter({0.0f, 0.9f, 0.0f});
            p.AddComponent<Walker>();
            c.anchors["Player"] = &p;
        });
        Json recipe;
        game::IslandBuilder::LoadRecipe(std::filesystem::path(DEEPISLE_BENCH_CONTENT_DIR) / "islands/island_01.json",
                                        recipe, nullptr);
        {
            engine::Runtime::BuildScope scope;
            game::IslandBuilder::Build(*scene, recipe);
        }
        level = engine::Runtime::FindFirst<game::LevelController>();
        level->OpenFirstFloors();
        for (auto& f : level->PartOfFloor)
            for (auto& b : f.Ground) b->Randomize();
        rt.Tick(1.0f / 60.0f);
    }
    ~World() {
        game::IslandParts::Clear();
        engine::Prefs::Bind(nullptr);
    }
};

// The miner walks into the first block of floor 0 (every floor of island 1 is equally wide) and
// digs it out; each iteration is one 60 Hz frame of the whole level with physics.
void BM_DigFrame(benchmark::State& state) {
    World world(true);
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
    World world(false);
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
