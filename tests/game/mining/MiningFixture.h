// Shared fixture of the mining tests: a fresh runtime with one active scene, the real balance
// tables from the source tree, an in-memory store, a manual wall clock and the island parts the game builds with.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/json/Json.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/flow/SaveDataManager.h"
#include "game/level/IslandBuilder.h"
#include "game/level/IslandPartList.h"
#include "game/mining/GroundCluster.h"
#include "game/mining/LevelController.h"
#include "game/mining/MiningLayers.h"
#include "game/mining/RandomizeGemsSpawn.h"
#include "game/movement/LiftController.h"

namespace mining_test {

using engine::json::Json;

class MiningFixture : public ::testing::Test {
protected:
    MiningFixture() : scene(&rt.scenes().CreateScene("Level_1")) {
        rt.scenes().SetActiveScene(*scene);
        store = engine::PrefsStore::OpenInMemory();
        engine::Prefs::Bind(store.get());
        game::SaveDataManager::ResetCaches();
        game::GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
        game::GameContent::Reset();
        clock = std::make_shared<engine::ManualClock>();
        engine::WallClock::Install(clock);
        engine::Random::InitState(1234);
        game::InventoryController::ResetHolders();
        game::InventoryController::Gems.Value(std::vector<int32_t>(game::GameSettings::Data().GemsUtil().size(), 0));
        game::EventManager::ClearAllActions();
        game::LiftController::ResetLevel();
        game::RegisterIslandParts();
        game::MiningLayers::Setup();
    }
    ~MiningFixture() override {
        game::IslandParts::Clear();
        game::LiftController::ResetLevel();
        game::EventManager::ClearAllActions();
        game::SaveDataManager::ResetCaches();
        engine::Prefs::Bind(nullptr);
        engine::WallClock::Install(std::make_shared<engine::SystemClock>());
    }

    // The wall clock and the runtime advance by the same dt, with the clock first, so code run in
    // a frame already sees that frame's wall time.
    void Tick(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(dt);
            rt.Tick(dt);
        }
    }
    // Adding 0.5 rounds to the nearest frame. Two seconds at 1/60 become 120 frames, where plain
    // truncation could yield 119 after a small float error.
    void TickSeconds(float seconds, float dt = 1.0f / 60.0f) { Tick(static_cast<int>(seconds / dt + 0.5f), dt); }

    // Builds a recipe into the scene the way the level spawner does.
    game::LevelController& Build(const Json& recipe) {
        {
            engine::Runtime::BuildScope scope;
            game::IslandBuilder::Build(*scene, recipe);
        }
        game::LevelController* level = engine::Runtime::FindFirst<game::LevelController>();
        if (!level) {
            // Recipes without a level section still get a controller to hand back.
            EXPECT_FALSE(recipe.is_object() && recipe.contains("level"));
            level = &scene->CreateObject("NoLevel").AddComponent<game::LevelController>();
        }
        return *level;
    }

    static Json Block(float x, float width, std::vector<std::pair<int, float>> gems = {}, float shard = 0.5f,
                      int material = -1) {
        Json b = {{"x", x}, {"size", {width, 2.5f, 1.0f}}, {"shard", shard}, {"material", material}};
        b["gems"] = Json::array();
        for (auto [index, procent] : gems) b["gems"].push_back({{"Index", index}, {"Procent", procent}});
        return b;
    }
    static Json Floor(int number, Json blocks, Json pumps = Json::array()) {
        return {
            {"floor", number}, {"y", -5.0f * (number + 1)}, {"blocks", std::move(blocks)}, {"pumps", std::move(pumps)}};
    }
    static Json Pump(float x, int hole, int oil) { return {{"x", x}, {"hole", hole}, {"oil", oil}}; }
    static Json Recipe(Json floors) {
        return {{"name", "Test"},
                {"layoutVersion", 1},
                {"level", {{"name", "Level_Test"}, {"mineZ", 4}}},
                {"floors", std::move(floors)}};
    }

    engine::Runtime rt;
    engine::Scene* scene;
    std::unique_ptr<engine::PrefsStore> store;
    std::shared_ptr<engine::ManualClock> clock;
};

}  // namespace mining_test
