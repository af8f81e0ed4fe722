// The busiest economy moment of island 1, headless: the miner digs into a block while standing in
// a bought pump's volume that ticks oil into his balloon, and the oil shop sells a portion of it
// every few frames, with blobs and bills in the air. One frame of logic and physics on one core
// (target <= 0.5 ms).
#include <benchmark/benchmark.h>

#include "app/AppOptions.h"
#include "app/InputDriver.h"
#include "app/SceneCatalog.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/economy/OilShopTrigger.h"
#include "game/flow/GameController.h"
#include "game/flow/InventoryController.h"
#include "game/flow/SaveDataManager.h"
#include "game/mining/ShardOfGround.h"
#include "game/movement/PlayerController.h"
#include "game/movement/PlayerInput.h"

namespace {

void BM_PumpSellAndDigFrame(benchmark::State& state) {
    auto store = engine::PrefsStore::OpenInMemory();
    engine::Prefs::Bind(store.get());
    game::SaveDataManager::ResetCaches();
    {
        engine::Runtime rt;
        rt.Module<engine::TweenManager>();
        rt.Module<engine::UiSystem>();
        rt.Module<engine::RenderSystem>();
        rt.Module<deepisle::InputDriver>();
        deepisle::AppOptions options;
        options.contentDir = DEEPISLE_CONTENT_DIR;
        deepisle::RegisterScenes(rt.scenes(), options);
        rt.scenes().LoadSceneNow(1);
        const float dt = 1.0f / 120.0f;
        rt.Tick(dt);

        // Floor 0: the left pump is moved to the right end of the left block, bought and bottomless.
        game::OilPumpTrigger* pump = nullptr;
        for (auto* p : engine::Runtime::FindAll<game::OilPumpTrigger>(true))
            if (p->floorNumber == 1 && p->transform().position().x < 0.0f) pump = p;
        game::OilShopTrigger* shop = engine::Runtime::FindFirst<game::OilShopTrigger>();
        auto* miner = game::PlayerController::Object();
        if (!pump || !shop || !miner) {
            state.SkipWithError("island 1 has no pump, oil shop or miner");
            return;
        }
        pump->transform().SetPosition({-2.2f, -5.0f, 4.6f});
        // Its volume is stretched along the block, so the miner stays in it while he digs on.
        if (auto* volume = pump->gameObject().GetComponent<engine::BoxCollider>()) {
            volume->SetSize({24.0f, 2.5f, 2.0f});
            volume->SetEnabled(false);
            volume->SetEnabled(true);
        }
        pump->MaxCountOil(1e6);
        pump->SetValueFromSaveData(1.0f, true);
        game::InventoryController::MaxOilVolume(100.0);
        game::GameController::PlayerMine();
        game::PlayerController::SetPosition({-2.4f, -5.0f, 4.0f});
        engine::Collider* body = miner->gameObject().GetComponent<engine::Collider>();
        // The shop sells from the same balloon the pump fills: both volumes are handed the miner.
        shop->OnTriggerEnter(*body);
        pump->OnTriggerEnter(*body);
        for (int i = 0; i < 240; ++i) {
            game::PlayerInput::SetScripted(-1.0f, 0.0f);
            rt.Tick(dt);
        }
        for (auto _ : state) {
            game::PlayerInput::SetScripted(-1.0f, 0.0f);
            rt.Tick(dt);
        }
        state.counters["oilSold"] = shop->OilSold();
        state.counters["pumped"] = 1e6 - pump->countOil;
        int broken = 0;
        for (auto* shard : engine::Runtime::FindAll<game::ShardOfGround>(true)) broken += shard->isInactive ? 1 : 0;
        state.counters["shardsBroken"] = broken;
        rt.scenes().UnloadAll();
    }
    engine::Prefs::Bind(nullptr);
    game::SaveDataManager::ResetCaches();
}
BENCHMARK(BM_PumpSellAndDigFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
