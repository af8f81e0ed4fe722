#include "app/RunReport.h"

#include "app/BotVoyage.h"
#include "game/flow/SaveDataManager.h"

#include "engine/core/Runtime.h"
#include "game/economy/BoosterController.h"
#if DEEPISLE_DEBUG_TOOLS
#include "game/debug/DebugPanelCfg.h"
#endif
#include "game/ads/AdController.h"
#include "game/economy/GemShopTrigger.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/economy/OilShopTrigger.h"
#include "game/economy/ToolsPanel.h"
#include "game/flow/GameController.h"
#include "game/flow/InventoryController.h"
#include "game/flow/LevelComplite.h"
#include "game/mining/ChestSpawner.h"
#include "game/mining/FindsTally.h"
#include "game/mining/GroundDetector.h"
#include "game/mining/OpenableLevelEnvironment.h"
#include "game/mining/ParticleValuesSpawner.h"
#include "game/mining/RandomizeGemsSpawn.h"
#include "game/mining/SecretFloorObject.h"
#include "game/mining/ShardOfGround.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/LiftController.h"
#include "game/movement/PassageTally.h"
#include "game/movement/PlayerController.h"
#include "game/net/AntiAddictionBehaviour.h"
#include "game/presentation/FirstTimeGuide.h"
#include "game/presentation/SoundCueLog.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/StartPanel.h"

namespace deepisle {

double GemsDug() {
    return game::InventoryController::CountGems() + static_cast<double>(game::GemShopTrigger::TotalGemsSold()) -
           static_cast<double>(game::FindsTally::gemsFromFinds);
}

nlohmann::ordered_json GameStateReport() {
    nlohmann::ordered_json r;
    r["gameType"] = static_cast<int>(game::GameController::GetGameType());
    const glm::vec3 p = game::PlayerController::Position();
    r["position"] = {p.x, p.y, p.z};
    std::string view = "none";
    if (const game::CameraFollow* camera = game::CameraFollow::Instance()) {
        const glm::vec3 looking = glm::normalize(camera->CalculateOffset());
        if (glm::dot(looking, camera->DirectionFor(game::GameType::Mine)) > 0.999f) view = "mine";
        else if (glm::dot(looking, camera->DirectionFor(game::GameType::Base)) > 0.999f) view = "surface";
        else view = "swinging";
    }
    r["cameraView"] = view;
    r["money"] = game::InventoryController::Money.Value();
    r["gems"] = game::InventoryController::CountGems();
    r["oil"] = game::InventoryController::GetOilValue();
    r["floorsOpened"] = game::LiftController::CounterOpensFloor();
    int64_t broken = 0, gemShards = 0, blocksCleared = 0;
    for (auto* block : engine::Runtime::FindAll<game::RandomizeGemsSpawn>(true)) {
        broken += static_cast<int64_t>(block->allShards.size()) -
                  static_cast<int64_t>(block->GetCountEnableShard().IndexShard.size());
        for (auto& shard : block->allShards)
            if (shard && shard->isInactive && shard->IndexGem >= 0) ++gemShards;
        if (!block->gameObject().activeSelf()) ++blocksCleared;
    }
    int64_t cleared = 0, gemShardsCleared = 0;
    for (auto* spawner : engine::Runtime::FindAll<game::ChestSpawner>(true)) {
        cleared += spawner->shardsCleared;
        gemShardsCleared += spawner->gemShardsCleared;
    }
    r["shardsBroken"] = broken - cleared;  // a chest spot's clearing is no dig
    r["shardsGone"] = broken;
    r["gemShardsBroken"] = gemShards;
    r["blocksCleared"] = blocksCleared;
    int pumps = 0;
    for (auto* pump : engine::Runtime::FindAll<game::OilPumpTrigger>(true)) pumps += pump->IsBought() ? 1 : 0;
    r["pumpsBought"] = pumps;
    // The economy: floors bought on this island (kept in the save), tool levels, sales of this run.
    r["floorsBought"] = game::GameController::GameFloorLevel;
    r["pickLevel"] = game::GameController::GamePickLevel;
    r["balloonLevel"] = game::GameController::GameBalonLevel;
    r["gemsSold"] = game::GemShopTrigger::TotalGemsSold();
    r["gemsTaken"] =
        game::InventoryController::CountGems() + static_cast<double>(game::GemShopTrigger::TotalGemsSold());
    r["oilSold"] = game::OilShopTrigger::TotalOilSold();
    // What the economy is showing at this moment (the screenshot tests wait for these).
    bool selling = false, pumping = false;
    for (auto* shop : engine::Runtime::FindAll<game::OilShopTrigger>())
        selling = selling || (shop->player && shop->lastOilMove.IsActive());
    for (auto* pump : engine::Runtime::FindAll<game::OilPumpTrigger>())
        pumping = pumping ||
                  (pump->isPlayer && pump->isPumping && pump->countOil > 0.0 && game::InventoryController::OilTake());
    r["oilSelling"] = selling;
    r["pumping"] = pumping;
    const game::ToolsPanel* tools = engine::Runtime::FindFirst<game::ToolsPanel>();
    r["toolsPanelOpen"] = tools != nullptr;
    const game::LevelComplite* complete = game::LevelComplite::Instance();
    r["levelComplete"] = complete && complete->IsShown();
    bool startShown = false;
    for (auto* panel : engine::Runtime::FindAll<game::StartPanel>(true))
        startShown = startShown || panel->gameObject().activeInHierarchy();
    r["startPanelShown"] = startShown;
    const game::FirstTimeGuide* guide = engine::Runtime::FindFirst<game::FirstTimeGuide>();
    r["guideShown"] = guide && guide->Showing();
    r["guideStep"] = guide ? guide->step() : -1;
    r["guideSteps"] = game::FirstTimeGuide::StoredSteps();
    // Feedback the player sees and hears.
    r["hitCues"] = game::SoundCueLog::Count("OnHittingGround");
    r["gemCues"] = game::SoundCueLog::Count("OnGettingGems");
    r["soundsStarted"] = game::SoundManager::SoundsStarted;
    const game::ParticleValuesSpawner* popups = game::ParticleValuesSpawner::Instance();
    r["valuePopups"] = popups ? popups->PopupsShown() : 0;
    const game::GroundDetector* detector = game::GroundDetector::Instance();
    r["hitParticles"] = detector ? detector->ParticlesShown() : 0;
#if DEEPISLE_DEBUG_TOOLS
    r["debugTools"] = true;
    r["debugOverlay"] = game::DebugPanelCfg::IsShowPanel;
#else
    r["debugTools"] = false;
    r["debugOverlay"] = false;
#endif
    r["adsRequested"] = game::AdController::RewardsRequested;
    r["adsRewarded"] = game::AdController::RewardsPaid;
    r["island"] = game::SaveDataManager::GetSaveGameData().indexLevel + 1;
    if (engine::Runtime::HasCurrent())
        if (const auto* voyage = engine::Runtime::Current().FindModule<BotVoyage>()) r["islands"] = voyage->Report();
    if (const auto* check = game::AntiAddictionBehaviour::Current())
        r["antiAddiction"] = game::AntiAddictionBehaviour::OutcomeName(check->outcome());
    // Finds: what chests and trolleys gave, and the gems taken (held or sold) that came from the ground.
    r["chestsOpened"] = game::FindsTally::chestsOpened;
    r["boostersUsed"] = game::FindsTally::boostersUsed;
    r["boostersRunning"] = static_cast<int>(game::BoosterController::IsRunning(game::BoosterType::Power)) +
                           static_cast<int>(game::BoosterController::IsRunning(game::BoosterType::Speed));
    r["secretFloorsVisited"] = game::FindsTally::secretFloorsVisited;
    r["gemsFromFinds"] = game::FindsTally::gemsFromFinds;
    r["gemsDug"] = GemsDug();
    r["shaftRides"] = game::FindsTally::shaftRides;
    r["mineLiftRides"] = game::PassageTally::mineLiftRides;
    r["passageUses"] = game::PassageTally::passageUses;
    r["gemShardsDug"] = gemShards - gemShardsCleared;
    int64_t waiting = 0, secretBroken = 0;
    for (auto* openable : engine::Runtime::FindAll<game::OpenableLevelEnvironment>())
        waiting += openable->isUsedChest ? 0 : 1;
    for (auto* floor : engine::Runtime::FindAll<game::SecretFloorObject>(true))
        for (auto& block : floor->grounds)
            if (block)
                secretBroken += static_cast<int64_t>(block->allShards.size()) -
                                static_cast<int64_t>(block->GetCountEnableShard().IndexShard.size());
    r["chestsWaiting"] = waiting;
    // Where the island's spawner put its chests, [spot, template] each: seeds differ here.
    nlohmann::ordered_json spots = nlohmann::ordered_json::array();
    for (auto* spawner : engine::Runtime::FindAll<game::ChestSpawner>(true))
        for (const auto& chest : spawner->chests) spots.push_back({chest.IndexPoint, chest.IndexPrefabs});
    r["chestSpots"] = spots;
    r["secretShardsBroken"] = secretBroken;
    return r;
}

}  // namespace deepisle
