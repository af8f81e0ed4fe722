// IslandWorld: island 1 built from its recipe the way a level scene has it (floors, blocks, pumps,
// lifts and the scene's settings object), with a bench miner who walks into the first block of
// floor 0 and digs. Optionally with every floor copied below the last (lift stops added), for the
// growth of a frame's cost with the island. Owned by one benchmark; ticked by hand.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/flow/SaveDataManager.h"
#include "game/level/IslandBuilder.h"
#include "game/level/IslandParts.h"
#include "game/mining/LevelController.h"
#include "game/mining/MiningLayers.h"
#include "game/mining/MiningParts.h"

namespace bench {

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

struct IslandOptions {
    bool miner = true;
    bool settings = true;  // the level scene's GameSettings object, as every island has
    bool doubled = false;  // floors copied below the last ones, lift stops added
};

// The recipe with its floors copied below the last: names get a suffix, floor numbers and heights
// continue, and the lifts gain a stop for each new floor.
inline Json DoubleFloors(Json recipe) {
    Json& floors = recipe["floors"];
    const size_t count = floors.size();
    if (count == 0) return recipe;
    const float spacing = floors[0]["y"].get<float>() - (count > 1 ? floors[1]["y"].get<float>() : 0.0f);
    const float drop = spacing * static_cast<float>(count);
    for (size_t i = 0; i < count; ++i) {
        Json copy = floors[i];
        copy["floor"] = copy["floor"].get<int>() + static_cast<int>(count);
        copy["y"] = copy["y"].get<float>() - drop;
        for (const char* list : {"blocks", "pumps"})
            if (copy.contains(list))
                for (Json& item : copy[list]) item["name"] = item["name"].get<std::string>() + "_deep";
        floors.push_back(std::move(copy));
    }
    for (Json& lift : recipe["lifts"]) {
        Json& stops = lift["stops"];
        const size_t n = stops.size();
        for (size_t i = 0; i < n; ++i) {
            if (stops[i]["floor"].get<int>() < 0) continue;
            Json stop = stops[i];
            stop["floor"] = stop["floor"].get<int>() + static_cast<int>(count);
            stop["y"] = stop["y"].get<float>() - drop;
            stops.push_back(std::move(stop));
        }
    }
    return recipe;
}

struct IslandWorld {
    engine::Runtime rt;
    engine::Scene* scene;
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::OpenInMemory();
    game::LevelController* level = nullptr;

    explicit IslandWorld(IslandOptions options = {}) : scene(&rt.scenes().CreateScene("Level_1")) {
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
        game::IslandParts::Register(
            "settings", 0,
            [options](game::IslandBuildContext& c, const Json&) {
                if (!options.settings) return;
                c.scene.CreateObject("GameSettings").AddComponent<game::GameSettings>().data =
                    game::GameContent::Balance();
            },
            {}, true);
        game::IslandParts::Register("player", 600, [options](game::IslandBuildContext& c, const Json&) {
            if (!options.miner) return;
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
        if (options.doubled) recipe = DoubleFloors(std::move(recipe));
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
    ~IslandWorld() {
        game::IslandParts::Clear();
        engine::Prefs::Bind(nullptr);
    }
};

}  // namespace bench
