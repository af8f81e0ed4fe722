// Shared fixture of the economy tests: a fresh runtime with one active scene holding the real
// balance tables (tests tune single values), an in-memory store, a manual clock, and a miner
// object tagged "Player" whose collider the trigger volumes are handed.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/flow/ABSettings.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/flow/SaveDataManager.h"

namespace economy_test {

// Gives each economy test its own world. The constructor activates a scene, binds an empty store,
// installs a hand-driven clock, and fills the settings and the currency holders. Tests then build
// pumps, shops or panels, call the miner's trigger events themselves and let time pass through
// Tick. Stores, caches, events and holders are reached through statics, so the order of set-up
// matters, and the destructor unhooks what would point into a finished test.
class EconomyFixture : public ::testing::Test {
protected:
    EconomyFixture() : scene(&rt.scenes().CreateScene("Level_1")) {
        rt.scenes().SetActiveScene(*scene);
        store = engine::PrefsStore::OpenInMemory();
        engine::Prefs::Bind(store.get());
        // This follows the binding of the new store, so that no record cached from an earlier
        // test's store is served.
        game::SaveDataManager::ResetCaches();
        game::GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
        game::GameContent::Reset();
        clock = std::make_shared<engine::ManualClock>();
        engine::WallClock::Install(clock);
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::InitState(77);
        game::EventManager::ClearAllActions();
        {
            engine::Runtime::BuildScope scope;
            engine::GameObject& settingsGo = scene->CreateObject("GameSettings");
            settings = &settingsGo.AddComponent<game::GameSettings>();
            settingsGo.AddComponent<game::ABSettings>();
            settings->data = game::GameContent::Balance();
            engine::GameObject& miner = scene->CreateObject("Player");
            miner.SetTag("Player");
            playerCollider = &miner.AddComponent<engine::BoxCollider>();
            player = &miner;
        }
        game::InventoryController::ResetHolders();
        // The start values are taken from the settings, so the balance has to be loaded by now.
        // The next line then fixes the balloon at 100 units, which the tests count on: 98.5
        // carried leaves room for 1.5.
        game::InventoryController::SetStartValues(settings->data);
        game::InventoryController::MaxOilVolume(100.0);
    }
    ~EconomyFixture() override {
        game::EventManager::ClearAllActions();
        game::SaveDataManager::ResetCaches();
        // Prefs was given a raw pointer. It has to be dropped here, because the store is destroyed
        // right after this body, and before rt with its objects.
        engine::Prefs::Bind(nullptr);
        engine::WallClock::Install(std::make_shared<engine::SystemClock>());
    }

    void Tick(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves first and by the same step, so code run in this frame already sees
            // the new wall time.
            clock->Advance(dt);
            rt.Tick(dt);
        }
    }

    // A pump of a given capacity on floor 1, not bought, its parts a body and a head.
    game::OilPumpTrigger& MakePump(double capacity, int oilKind = 0) {
        engine::Runtime::BuildScope scope;
        engine::GameObject& go = scene->CreateObject("Pump");
        auto& pump = go.AddComponent<game::OilPumpTrigger>();
        engine::GameObject& parts = engine::GameObject::Create("Parts", &go.transform());
        engine::GameObject::Create("Body", &parts.transform());
        engine::GameObject::Create("Head", &parts.transform());
        pump.parent = engine::Ref<engine::GameObject>(parts);
        pump.floorNumber = 1;
        pump.IndexOil = oilKind;
        pump.MaxCountOil(capacity);
        return pump;
    }
    // The kind indexes the list directly. The tests store three amounts, so 0 to 2 are valid.
    static double Oil(int kind) { return game::InventoryController::Oil.Value()[static_cast<size_t>(kind)]; }
    static double Money() { return game::InventoryController::Money.Value(); }

    // This has to stay ahead of scene, which is initialised from it. Being first, it is also
    // destroyed last.
    engine::Runtime rt;
    engine::Scene* scene;
    std::unique_ptr<engine::PrefsStore> store;
    std::shared_ptr<engine::ManualClock> clock;
    game::GameSettings* settings = nullptr;
    engine::GameObject* player = nullptr;
    engine::BoxCollider* playerCollider = nullptr;
};

}  // namespace economy_test
