// Shared fixture of the finds tests: island 1 cut to two floors, built by every real part into a
// level scene with its spine, miner, screen and finds; an in-memory store and a manual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameController.h"
#include "game/flow/InventoryController.h"
#include "game/flow/LevelSpawner.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/SpineParts.h"
#include "game/level/IslandBuilder.h"
#include "game/level/IslandPartList.h"
#include "game/mining/FindsParts.h"
#include "game/mining/LevelController.h"
#include "game/mining/MiningParts.h"
#include "game/movement/LiftController.h"
#include "game/movement/MovementParts.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/PresentationParts.h"

namespace finds_test {

using engine::json::Json;

// Copies floors 0 and 1 out of the shipped island file unchanged and leaves the rest of the island
// as authored, apart from the four sections erased below. A failed read is recorded by EXPECT_TRUE
// as a test failure but does not stop the function.
inline Json SmallIsland() {
    Json island;
    EXPECT_TRUE(engine::json::ReadFile(std::string(DEEPISLE_CONTENT_DIR) + "/islands/island_01.json", island));
    Json floors = Json::array();
    floors.push_back(island["floors"][0]);
    floors.push_back(island["floors"][1]);
    island["floors"] = floors;
    for (const char* part : {"lifts", "stairs", "mineEntrance", "floorTriggers"}) island.erase(part);
    return island;
}

class FindsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        store = engine::PrefsStore::OpenInMemory();
        engine::Prefs::Bind(store.get());
        game::SaveDataManager::ResetCaches();
        game::GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
        game::GameContent::Reset();
        clock = std::make_shared<engine::ManualClock>();
        engine::WallClock::Install(clock);
        engine::Random::InitState(77);
        game::EventManager::ClearAllActions();
        game::LiftController::ResetLevel();
        game::LevelSpawner::twoLastLevelIndexes = {0, 0};
        game::GameController::GameFloorLevel = game::GameController::GameBalonLevel = 0;
        game::GameController::GamePickLevel = 0;
        game::IslandParts::Clear();
        game::RegisterIslandParts();
        recipe = SmallIsland();
        rt.scenes().RegisterScene(1, "Level_1", [this](engine::Scene& s) { game::IslandBuilder::Build(s, recipe); });
    }
    void TearDown() override {
        game::IslandParts::Clear();
        game::EventManager::ClearAllActions();
        game::SaveDataManager::ResetCaches();
        engine::Prefs::Bind(nullptr);
        engine::WallClock::Install(std::make_shared<engine::SystemClock>());
    }

    // Island `island`'s own recipe, played as the save's current island.
    void UseIsland(int island) {
        ASSERT_TRUE(engine::json::ReadFile(std::string(DEEPISLE_CONTENT_DIR) + "/islands/island_" +
                                               (island < 10 ? "0" : "") + std::to_string(island) + ".json",
                                           recipe));
        game::SaveData game = game::SaveDataManager::GetSaveGameData();
        game.indexLevel = island - 1;
        game::SaveDataManager::SetNewGameData(game);
    }
    void StartLevel() {
        rt.scenes().LoadSceneNow(1);
        Tick(2);
        level = engine::Runtime::FindFirst<game::LevelController>();
        ASSERT_NE(level, nullptr);
    }
    // The app closes (saving as a quit does) and starts the same island again.
    void Restart() {
        rt.SendApplicationPause(true);
        game::SaveDataManager::ResetCaches();
        rt.scenes().LoadSceneNow(1);
        Tick(2);
        level = engine::Runtime::FindFirst<game::LevelController>();
    }
    void Tick(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(dt);
            rt.Tick(dt);
        }
    }
    void TickSeconds(float seconds) { Tick(static_cast<int>(seconds * 60.0f + 0.5f)); }

    template <class T>
    T* Find(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Declared first, so destroyed last: the store is already gone by then, which is why TearDown
    // unbinds it.
    engine::Runtime rt;
    std::unique_ptr<engine::PrefsStore> store;
    std::shared_ptr<engine::ManualClock> clock;
    Json recipe;
    game::LevelController* level = nullptr;
};

}  // namespace finds_test
