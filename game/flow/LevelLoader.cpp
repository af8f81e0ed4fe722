#include "game/flow/LevelLoader.h"
#include "game/flow/SaveDataManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/IdleIncomeTankOil.h"
#include "game/economy/IdleIncomeTrigger.h"
#include "game/flow/GameController.h"
#include "game/level/IslandSafetyNet.h"
#include "game/mining/LevelController.h"
#include "game/mining/OpenableLevelEnvironment.h"
#include "game/mining/RandomizeGemsSpawn.h"
#include "game/movement/LiftController.h"
#include "game/movement/PlayerController.h"

namespace game {

LevelData LevelLoader::GetDataFromLevelToSave(LevelController& level) {
    LevelData data;
    // A miner riding a lift is saved where the ride will end, never hanging in the shaft.
    glm::vec3 rideEnd;
    if (LiftController::CompleteMovement(rideEnd)) data.Position = rideEnd;
    else if (PlayerController::Instance()) data.Position = PlayerController::Position();
    data.gameType = GameController::GetGameType();
    // A position off the island is never written: the next start would begin there.
    if (!IslandSafetyNet::IsOnIsland(data.Position)) {
        data.Position = IslandSafetyNet::Checked(data.Position, "saved");
        data.gameType = GameType::Base;
    }
    data.OpenFloors = LiftController::CounterOpensFloor();
    data.idleIncomeData.IdleOpen = GameController::IdleOpen;
    data.idleIncomeData.IdleIncome = GameController::LevelIdleIncoming;
    data.idleIncomeData.IncomeValue = 0;
    if (level.TankIncome)
        if (auto* tank = level.TankIncome->GetComponentInChildren<IdleIncomeTankOil>(true))
            data.idleIncomeData.IncomeValue = tank->oilIncomeValue;
    data.DefaultChestOnLevel = GetDataFromDefaultChest(level);
    data.Chests = GetDataFromSecretChest(level.ChestSpawner.Get());
    data.SecretFloorSave = GetDataFromSecretFloor(level.SecretFloorRandomize.Get());
    data.SecretIndexBackground = level.SecretFloorRandomize ? level.SecretFloorRandomize->currentIndexBackground : 0;
    data.Grounds = FindGroundLevel(level.PartOfFloor);
    return data;
}

std::vector<GroundShard> LevelLoader::FindGroundLevel(std::vector<PartOfFloor>& floors) {
    std::vector<GroundShard> out;
    for (PartOfFloor& floor : floors) {
        GroundShard g;
        for (auto& pump : floor.Pumps) {
            Oil oil{false, 1.0f};  // a pump that is gone counts as never touched: full
            if (pump) {
                oil.Open = pump->IsBought();
                oil.OilValue = static_cast<float>(pump->GetNewValue());
            }
            g.Oils.push_back(oil);
        }
        for (auto& block : floor.Ground)
            g.IndexShard.push_back(block ? block->GetCountEnableShard() : GroundShardIndexes{});
        if (!floor.Ground.empty() && floor.Ground.front()) g.indexMaterial = floor.Ground.front()->IndexMaterial;
        out.push_back(std::move(g));
    }
    return out;
}

// The result may be shorter than the spawner's list, which does no harm here: each entry names its
// spawn point and prefab, so its place in the list carries no meaning.
std::vector<ChestSavePositionOnLevel> LevelLoader::GetDataFromSecretChest(ChestSpawner* spawner) {
    std::vector<ChestSavePositionOnLevel> out;
    if (!spawner) return out;
    // Opened chests are dropped: only the unopened ones come back.
    for (const ChestPositionOnLevel& entry : spawner->chests)
        if (const OpenableLevelEnvironment* chest = entry.Chest.Get(); chest && !chest->isUsedChest)
            out.push_back({entry.IndexPoint, entry.IndexPrefabs});
    return out;
}

std::vector<SecretFloorSaveData> LevelLoader::GetDataFromSecretFloor(SecretFloorRandomize* randomizer) {
    return randomizer ? randomizer->GetDataFromSecretFloors() : std::vector<SecretFloorSaveData>{};
}

void LevelLoader::SetSecretChestValue(LevelController& level, const std::vector<ChestSavePositionOnLevel>& chests) {
    if (ChestSpawner* spawner = level.ChestSpawner.Get()) spawner->LoadFromData(chests);
}

void LevelLoader::SetSecretFloorValue(LevelController& level, const std::vector<SecretFloorSaveData>& floors,
                                      int indexBackground) {
    if (SecretFloorRandomize* randomizer = level.SecretFloorRandomize.Get())
        randomizer->LoadSecretFloors(floors, indexBackground);
}

// A missing object is written as not used rather than left out. Dropping it would shift the later
// flags onto the wrong chests in SetChestValue.
std::vector<bool> LevelLoader::GetDataFromDefaultChest(LevelController& level) {
    std::vector<bool> used;
    for (auto& env : level.LevelEnvironments) used.push_back(env ? env->isUsedChest : false);
    return used;
}

// Runs to the end of the shorter list. With five chests and three stored flags, the last two keep
// the state the scene gave them. A used chest is hidden as well as flagged, so the next capture
// reads the same value back.
void LevelLoader::SetChestValue(LevelController& level, const std::vector<bool>& values) {
    for (size_t i = 0; i < level.LevelEnvironments.size() && i < values.size(); ++i) {
        OpenableLevelEnvironment* env = level.LevelEnvironments[i].Get();
        if (!env) continue;
        env->gameObject().SetActive(!values[i]);
        env->isUsedChest = values[i];
    }
}

void LevelLoader::SetValueGroundShard(LevelController& level, const std::vector<GroundShard>& grounds) {
    if (grounds.empty() || level.PartOfFloor.empty()) {
        for (auto& floor : level.PartOfFloor)
            for (auto& block : floor.Ground)
                if (block) block->Randomize();
        return;
    }
    for (size_t f = 0; f < level.PartOfFloor.size(); ++f) {
        PartOfFloor& floor = level.PartOfFloor[f];
        if (f >= grounds.size()) {
            // A stored state with fewer floors than the island: the rest starts fresh.
            engine::Log::Warning("Level state has no entry for floor {}; it starts fresh", f);
            for (auto& block : floor.Ground)
                if (block) block->Randomize();
            continue;
        }
        const GroundShard& stored = grounds[f];
        for (size_t b = 0; b < floor.Ground.size(); ++b) {
            RandomizeGemsSpawn* block = floor.Ground[b].Get();
            if (!block) continue;
            if (b < stored.IndexShard.size())
                block->LoadDataShard(stored.IndexShard[b].IndexShard, stored.indexMaterial);
            else block->Randomize();
        }
        for (size_t p = 0; p < floor.Pumps.size() && p < stored.Oils.size(); ++p)
            if (OilPumpTrigger* pump = floor.Pumps[p].Get())
                pump->SetValueFromSaveData(stored.Oils[p].OilValue, stored.Oils[p].Open);
    }
}

void LevelLoader::LoadDataToLevel(LevelController& level, const LevelData& levelData) {
    const bool onIsland = IslandSafetyNet::IsOnIsland(levelData.Position);
    PlayerController::SetPosition(IslandSafetyNet::Checked(levelData.Position, "restored"));
    if (engine::Rigidbody* body = PlayerController::Rigidbody()) body->SetVelocity(glm::vec3(0.0f));
    if (!onIsland) {
        // Put back at the spawn, on the surface.
    } else if (levelData.gameType == GameType::Mine) GameController::PlayerMine();
    else if (levelData.gameType == GameType::Base) GameController::PlayerBase(true);
    SetChestValue(level, levelData.DefaultChestOnLevel);
    SetValueGroundShard(level, levelData.Grounds);
    SetSecretChestValue(level, levelData.Chests);
    SetSecretFloorValue(level, levelData.SecretFloorSave, levelData.SecretIndexBackground);
    GameController::LevelIdleIncoming = levelData.idleIncomeData.IdleIncome;
    GameController::IdleOpen = levelData.idleIncomeData.IdleOpen;
    if (level.TankIncome) {
        level.TankIncome->SetActive(false);
        if (GameController::IdleOpen) {
            // Through the tank, so a damaged amount comes back clamped to 0..capacity.
            if (auto* tank = level.TankIncome->GetComponentInChildren<IdleIncomeTankOil>(true))
                tank->IncomeValue(levelData.idleIncomeData.IncomeValue, false);
            level.TankIncome->SetActive(true);
            if (IdleIncomeTrigger* station = level.IdleIncomeBase.Get())
                station->SetIncomeValue(SaveDataManager::GetSaveGameData());
        }
    }
}

// Compares straight-line distances to the block centres and keeps the nearest. A floor of -1 also
// marks that nothing has been found yet, so the first block is taken whatever its distance. On a
// tie the earlier block wins: distances 4, 2.5 and 2.5 on floors 0, 1 and 2 give floor 1.
int LevelLoader::FloorOf(LevelController& level, const glm::vec3& position) {
    int floor = -1;
    float best = 0.0f;
    for (PartOfFloor& f : level.PartOfFloor)
        for (auto& ref : f.Ground)
            if (RandomizeGemsSpawn* block = ref.Get()) {
                const float d = glm::length(position - block->CenterPosition());
                if (floor < 0 || d < best) {
                    best = d;
                    floor = block->floorNumber;
                }
            }
    return floor;
}

void LevelLoader::OpenSavedFloors(LevelController& level, const LevelData& levelData) {
    // Every floor that was open is open again, whoever opened it; and whatever an older record
    // says, the floor the miner stands on is open, so he is never left where the lift cannot stop.
    int wanted = levelData.OpenFloors;
    if (GameController::GetGameType() == GameType::Mine)
        wanted = std::max(wanted, FloorOf(level, PlayerController::Position()) + 1);
    wanted = std::min(wanted, level.CountFloor);
    const int before = LiftController::CounterOpensFloor();
    // Bounded by the island's floors: a stored count can never make this spin.
    for (int guard = 0;
         guard <= level.CountFloor && LiftController::CounterOpensFloor() < wanted && LiftController::Levels(); ++guard)
        LiftController::OpenNewFloor();
    if (LiftController::CounterOpensFloor() > before)
        engine::Log::Info("Level state: floors open again up to {} (of {})", LiftController::CounterOpensFloor(),
                          level.CountFloor);
}

}  // namespace game
