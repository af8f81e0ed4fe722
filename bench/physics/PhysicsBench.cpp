// Physics step and trigger pass on a mine-sized world: 250 ground blocks (one box trigger each, standing
// shards as plain children), 1,000 falling broken pieces and 200 trigger volumes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

struct CountTriggers : Behaviour {
    int64_t* count = nullptr;
    void OnTriggerEnter(Collider&) override { ++*count; }
    void OnTriggerStay(Collider&) override { ++*count; }
    void OnTriggerExit(Collider&) override { ++*count; }
};

enum class Shards { None, Plain, KinematicBodies };

struct MineWorld {
    Runtime rt;
    Scene* scene = nullptr;
    std::vector<GameObject*> pieces;
    std::vector<GameObject*> volumes;
    int64_t events = 0;
    uint32_t seed = 12345;

    float Next() {  // small deterministic generator, independent of the engine's
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    }

    explicit MineWorld(Shards shards, int pieceCount = 1000, int volumeCount = 200, int blockCount = 250) {
        scene = &rt.scenes().CreateScene("mine");
        rt.scenes().SetActiveScene(*scene);
        PhysicsWorld& world = rt.Module<PhysicsWorld>();
        world.IgnoreLayerCollision(5, 5, true);  // debris does not pile up on itself
        Runtime::BuildScope build;
        for (int v = 0; v < volumeCount; ++v) {
            GameObject& vol = scene->CreateObject("volume");
            vol.transform().SetPosition({(v % 20) * 2.5f, 6.0f, (v / 20) * 2.0f});
            auto& box = vol.AddComponent<BoxCollider>();
            box.SetIsTrigger(true);
            box.SetSize({2.0f, 2.0f, 2.0f});
            vol.AddComponent<CountTriggers>().count = &events;
            volumes.push_back(&vol);
        }
        const std::vector<glm::vec3> hull = {{-0.05f, -0.05f, -0.05f}, {0.05f, -0.05f, -0.05f}, {-0.05f, 0.05f, -0.05f},
                                             {0.05f, 0.05f, -0.05f},   {-0.05f, -0.05f, 0.05f}, {0.05f, -0.05f, 0.05f},
                                             {-0.05f, 0.05f, 0.05f},   {0.05f, 0.05f, 0.05f}};
        for (int p = 0; p < pieceCount; ++p) {
            GameObject& piece = scene->CreateObject("piece");
            piece.SetLayer(5);
            piece.transform().SetPosition({Next() * 50.0f, Next() * 30.0f - 5.0f, Next() * 20.0f});
            auto& mesh = piece.AddComponent<MeshCollider>();
            mesh.SetConvex(true);
            mesh.SetMesh(hull);
            auto& rb = piece.AddComponent<Rigidbody>();
            rb.SetMass(0.1f);
            pieces.push_back(&piece);
        }
        // Blocks and their shards last, as a loaded island has them in memory before any piece breaks.
        for (int b = 0; b < blockCount; ++b) {
            GameObject& block = scene->CreateObject("block");
            block.SetLayer(8);
            block.transform().SetPosition({(b % 25) * 2.0f, 0.0f, (b / 25) * 2.0f});
            auto& box = block.AddComponent<BoxCollider>();
            box.SetIsTrigger(true);
            box.SetSize({1.0f, 1.0f, 1.0f});
            block.AddComponent<Rigidbody>().SetIsKinematic(true);
            if (shards == Shards::None) continue;
            for (int s = 0; s < 200; ++s) {
                GameObject& shard = scene->CreateObject("shard");
                shard.transform().SetParent(&block.transform(), ParentMode::ZeroLocal);
                shard.transform().SetLocalPosition({0.0f, (s / 20) * 0.1f - 0.45f, (s % 20) * 0.05f - 0.475f});
                if (shards == Shards::KinematicBodies) shard.AddComponent<Rigidbody>().SetIsKinematic(true);
            }
        }
    }

    PhysicsWorld& World() { return rt.Module<PhysicsWorld>(); }

    // Pieces that fell out of the mine start again from the top, so every step has the same load.
    void Recycle() {
        for (GameObject* p : pieces) {
            const glm::vec3 pos = p->transform().position();
            if (pos.y >= -10.0f) continue;
            p->transform().SetPosition({pos.x, 25.0f, pos.z});
            p->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    MineWorld w(static_cast<Shards>(state.range(0)));
    PhysicsWorld& world = w.World();
    for (int i = 0; i < 50; ++i) {  // warm up: pieces falling, pairs established
        world.FixedStep(0.02f);
        w.Recycle();
    }
    for (auto _ : state) {
        world.FixedStep(0.02f);
        w.Recycle();
    }
    state.counters["bodies"] = static_cast<double>(world.SimulatedBodyCount());
    state.counters["objects"] = static_cast<double>(world.StandaloneObjectCount());
    state.counters["pairs"] = static_cast<double>(world.TriggerPairCount());
}
BENCHMARK(BM_PhysicsStep)
    ->ArgName("shards")
    ->Arg(static_cast<int>(Shards::None))
    ->Arg(static_cast<int>(Shards::Plain))
    ->Arg(static_cast<int>(Shards::KinematicBodies))
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)  // equal histories: every world is measured over the same 1,000 steps
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The trigger pass alone with 200 volumes: every iteration half of the pieces jump into or out of a
// volume (enter or exit), the rest stay where they are (stay or nothing).
void BM_TriggerPass(benchmark::State& state) {
    MineWorld w(Shards::None, 1000, 200, static_cast<int>(state.range(0)));
    PhysicsWorld& world = w.World();
    for (GameObject* p : w.pieces) p->GetComponent<Rigidbody>()->SetIsKinematic(true);
    world.SyncTransforms();
    bool inside = false;
    for (auto _ : state) {
        state.PauseTiming();
        inside = !inside;
        for (size_t i = 0; i < w.pieces.size(); i += 2) {
            const glm::vec3 v = w.volumes[(i / 2) % w.volumes.size()]->transform().position();
            w.pieces[i]->transform().SetPosition(inside ? v : v + glm::vec3(0.0f, 20.0f, 0.0f));
        }
        world.SyncTransforms();
        state.ResumeTiming();
        world.UpdateTriggers();
    }
    state.counters["pairs"] = static_cast<double>(world.TriggerPairCount());
    state.counters["events/iter"] = benchmark::Counter(static_cast<double>(w.events) / state.iterations());
}
BENCHMARK(BM_TriggerPass)->ArgName("blocks")->Arg(0)->Arg(250)->Unit(benchmark::kMicrosecond);

// Adding and removing broken pieces: one iteration breaks 100 pieces (collider added, body made
// dynamic) and destroys 100 older ones, then steps.
void BM_BreakAndRemovePieces(benchmark::State& state) {
    MineWorld w(Shards::None, 0, 200, 250);
    PhysicsWorld& world = w.World();
    const std::vector<glm::vec3> hull = {
        {-0.05f, -0.05f, -0.05f}, {0.05f, -0.05f, -0.05f}, {0, 0.05f, -0.05f}, {0, 0, 0.05f}};
    std::vector<Ref<GameObject>> live;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            GameObject& piece = w.scene->CreateObject("piece");
            piece.transform().SetPosition({w.Next() * 50.0f, 3.0f, w.Next() * 20.0f});
            auto& rb = piece.AddComponent<Rigidbody>();
            rb.SetIsKinematic(true);
            piece.SetLayer(5);
            auto& mesh = piece.AddComponent<MeshCollider>();
            mesh.SetConvex(true);
            mesh.SetMesh(hull);
            rb.SetIsKinematic(false);
            rb.AddForce({0.1f, 0.0f, -0.1f}, ForceMode::Impulse);
            live.emplace_back(&piece);
        }
        if (live.size() > 1000) {
            for (int i = 0; i < 100; ++i)
                if (GameObject* go = live[static_cast<size_t>(i)].Get()) Runtime::DestroyImmediate(*go);
            live.erase(live.begin(), live.begin() + 100);
        }
        world.FixedStep(0.02f);
    }
}
BENCHMARK(BM_BreakAndRemovePieces)->Unit(benchmark::kMicrosecond);

}  // namespace
