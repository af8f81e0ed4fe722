#include "game/flow/GameController.h"

#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/economy/BalonVisualController.h"
#include "game/flow/CharacterLoaders.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelSpawner.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/StoreKeys.h"
#include "game/mining/BirdsController.h"
#include "game/mining/GroundDetector.h"
#include "game/mining/LevelController.h"
#include "game/mining/RandomizeGemsSpawn.h"
#include "game/mining/ShardOfGround.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/LiftController.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/WorldSounds.h"

namespace game {

GameController* GameController::Instance() { return instance_.Get(); }

// Without a controller in the scene the answer is Base.
GameType GameController::GetGameType() {
    GameController* c = Instance();
    return c ? c->currentGameType : GameType::Base;
}

void GameController::Awake() {
    // The first controller keeps the slot; OnDestroy empties it only for that same object.
    if (!instance_) instance_ = engine::Ref<GameController>(this);
    StartUpLevel();
}

void GameController::StartUpLevel() {
    startPlayTime = engine::WallClock::LocalNow();
    startPlayRealtime_ = engine::Time::realtimeSinceStartup();
    if (passageSince_ >= 0.0 && passageSince_ <= startPlayRealtime_) startPlayRealtime_ = passageSince_;
    passageSince_ = -1.0;
    IsClearPrefs = false;

    if (spawner) level = spawner->currentLevel;
    LevelController* lvl = level.Get();
    if (!lvl) {
        engine::Log::Error("GameController: the scene has no level; nothing to start");
        return;
    }
    lvl->OpenFirstFloors();
    if (BirdsController* birds = birdsController.Get();
        birds && (!lvl->birdsPoints.Perch.empty() || !lvl->birdsPoints.Ground.empty()))
        birds->SetPoints(lvl->birdsPoints);

    if (SaveDataManager::HasLevelData()) {
        LevelLoader::LoadDataToLevel(*lvl, SaveDataManager::GetLevelData());
    } else {
        for (auto& floor : lvl->PartOfFloor)
            for (auto& block : floor.Ground)
                if (block) block->Randomize();
        if (ChestSpawner* chests = lvl->ChestSpawner.Get()) chests->InitializedChest();
    }

    if (SaveDataManager::IsFirstGameStarted()) {
        CharacterUpgradeLoader::LoadDataCharacter(SaveDataManager::GetSaveGameData().GetCharacterUpgrade());
        // No island has more floors to buy than its lifts have stops.
        if (LiftController::IsHaveLift() && GameFloorLevel > lvl->CountFloor) {
            SaveDataManager::KeepStoredAside(
                StoreKeys::Game,
                fmt::format("characterUpgrade.FloorLevel {} is more than the island's {} floors; read as {}",
                            GameFloorLevel, lvl->CountFloor, lvl->CountFloor));
            GameFloorLevel = lvl->CountFloor;
        }
        for (int i = 0; i < GameFloorLevel; ++i) LiftController::OpenNewFloor();
        BalonVisualController::UpgradeScaleBalon();
    } else {
        GameFloorLevel = 0;
        GameBalonLevel = 0;
        GamePickLevel = 0;
        if (lvl->TankIncome) lvl->TankIncome->SetActive(false);
    }

    if (SaveDataManager::HasLevelData()) LevelLoader::OpenSavedFloors(*lvl, SaveDataManager::GetLevelData());
    LiftController::FindSelectLiftFloor();

    engine::Application::SetTargetFrameRate(engine::Application::platform() == engine::RuntimePlatform::Android ? 60
                                                                                                                : 120);
    engine::Application::SetVSyncCount(0);

    InventoryController::MaxOilVolume(GameSettings::GetBalon(GameBalonLevel).ProductionUpgrade);
    if (GroundDetector* detector = GroundDetector::Instance())
        detector->damage = static_cast<float>(GameSettings::GetPick(GamePickLevel).ProductionUpgrade);
}

void GameController::Start() { StartCoroutine(RepeatSaveData(), "RepeatSaveData"); }

void GameController::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

// The wait comes first, so the first autosave happens one full interval after Start. The loop has
// no exit of its own.
engine::Routine GameController::RepeatSaveData() {
    for (;;) {
        co_await engine::WaitSeconds{kAutosaveSeconds};
        SaveProgress();
    }
}

void GameController::Update() {
    if (levelEndAnswering_) GoOnAfterLevelEnd(CommitLevelEnd());
    if (SaveDataManager::SavesFailing() && !levelEndWaiting_ && !IsInvoking("RetrySave"))
        Invoke("RetrySave", kSaveRetrySeconds, [this] { SaveProgress(); });
}

void GameController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveProgress();
}

void GameController::OnApplicationPause(bool paused) {
    if (paused) SaveProgress();
}

void GameController::OnApplicationQuit() { SaveProgress(); }

// Whole seconds only: 12.7 seconds played gives 12.
double GameController::PlaySpanSeconds() const {
    // Measured on the monotonic game clock, so a wall-clock change never gives a negative span.
    const double span = engine::Time::realtimeSinceStartup() - startPlayRealtime_;
    return span > 0 ? std::floor(span) : 0.0;
}

void GameController::SaveProgress() {
    if (IsClearPrefs || isSkipLevel || levelEndWaiting_) return;
    ShardOfGround::LandFlyingGems();
    LevelController* lvl = level.Get();
    SaveData current = SaveDataManager::GetSaveGameData();
    RandomLevelData sequence = current.randomLevelData.value_or(RandomLevelData{});
    sequence.isEndLevel = false;
    sequence.twoLastLevels = LevelSpawner::twoLastLevelIndexes;

    const double span = PlaySpanSeconds();
    SaveData next;
    next.currency = CharacterCurrencyLoader::GetDataCharacter();
    next.characterUpgrade = CharacterUpgradeLoader::GetDataCharacter();
    next.isOpenDebug = current.isOpenDebug;
    next.indexLevel = current.indexLevel;
    next.lastQuit = engine::WallClock::LocalNow().ToText();
    next.randomLevelData = sequence;

    LevelData state = lvl ? LevelLoader::GetDataFromLevelToSave(*lvl) : LevelData{};
    if (SaveDataManager::SaveProgress(next, span, std::move(state))) {
        startPlayTime = engine::WallClock::LocalNow();
        // Only the part of the span that was saved is taken off.
        startPlayRealtime_ += span;
        CancelInvoke("RetrySave");
        return;
    }
    // The disk may be full: try again soon rather than at the next autosave, so the notice goes as
    // soon as the player has made room.
    if (!IsInvoking("RetrySave")) Invoke("RetrySave", kSaveRetrySeconds, [this] { SaveProgress(); });
}

// Does nothing when already at base, so repeated calls cause no extra saves or camera changes.
void GameController::PlayerBase(bool cameraAnimation) {
    GameController* c = Instance();
    if (!c || c->currentGameType == GameType::Base) return;
    c->currentGameType = GameType::Base;
    c->SaveProgress();
    CameraFollow::ChangeTypeCamera(cameraAnimation);
    WorldSounds::OnPlayerBase();
    PlayerController::ApplySurfaceConstraints();
}

// The counterpart of PlayerBase, but without a save and with an animated camera change every time.
void GameController::PlayerMine() {
    GameController* c = Instance();
    if (!c || c->currentGameType == GameType::Mine) return;
    c->currentGameType = GameType::Mine;
    CameraFollow::ChangeTypeCamera(true);
    WorldSounds::OnPlayerMine();
    PlayerController::ApplyMineConstraints();
}

bool GameController::QueueLevelEnd() {
    // Nothing below may start a progress save over the level end.
    levelEndWaiting_ = true;
    ShardOfGround::LandFlyingGems();
    SaveData current = SaveDataManager::GetSaveGameData();
    LevelController* lvl = level.Get();
    // The next island's record counts this island's floors; taken back if the record is refused.
    levelEndFloors_ = lvl ? lvl->CountFloor : 0;
    CountFloor += levelEndFloors_;

    RandomLevelData sequence = RandomLevelData::GetNewObject(true);
    const double span = PlaySpanSeconds();
    passageSince_ = startPlayRealtime_ + span;

    SaveData next;
    // A damaged record at the very top of the range stays there rather than wrapping round.
    next.indexLevel =
        current.indexLevel < std::numeric_limits<int32_t>::max() ? current.indexLevel + 1 : current.indexLevel;
    next.currency = CharacterCurrencyLoader::GetDataCharacter();
    next.lastQuit = engine::WallClock::LocalNow().ToText();
    next.isOpenDebug = current.isOpenDebug;
    next.characterUpgrade = CharacterUpgrade::GetDataToNewLevel();
    next.randomLevelData = sequence;
    levelEndTicket_ = SaveDataManager::SaveLevelEnd(next, span);
    if (levelEndTicket_ == 0) CountFloor -= levelEndFloors_;
    return levelEndTicket_ != 0;
}

GameController::LevelEndSave GameController::CommitLevelEnd() {
    GameController* c = Instance();
    if (!c) return LevelEndSave::Refused;
    if (c->levelEndWritten_) return LevelEndSave::Saved;
    if (c->levelEndTicket_ == 0 && !c->QueueLevelEnd()) return LevelEndSave::Refused;
    switch (SaveDataManager::AnswerTo(c->levelEndTicket_)) {
        case SaveDataManager::Answer::Waiting: return LevelEndSave::Waiting;
        case SaveDataManager::Answer::Landed:
            // From here on this scene never saves again, so nothing can overwrite what follows.
            c->levelEndTicket_ = 0;
            c->isSkipLevel = true;
            c->levelEndWritten_ = true;
            c->levelEndWaiting_ = false;
            return LevelEndSave::Saved;
        case SaveDataManager::Answer::Refused: break;
    }
    // The island stays exactly as the player has it, in memory; until the level end lands, no
    // progress save may write over what the passage has already taken (the fare).
    c->levelEndTicket_ = 0;
    CountFloor -= c->levelEndFloors_;
    return LevelEndSave::Refused;
}

void GameController::OnLevelEnd() {
    GameController* c = Instance();
    if (!c) return;
    // The next island loads at the end of the frame: a second call in between (a skip tap and the
    // boat's arrival, the debug menu) must not end the level again.
    if (c->levelEndLoading_ || c->levelEndAnswering_) {
        engine::Log::Warning("GameController: the level has already ended; the next island is loading");
        return;
    }
    c->GoOnAfterLevelEnd(CommitLevelEnd());
}

void GameController::GoOnAfterLevelEnd(LevelEndSave save) {
    levelEndAnswering_ = save == LevelEndSave::Waiting;
    if (save == LevelEndSave::Waiting) return;  // Update asks again next frame
    if (save == LevelEndSave::Refused) {
        // Loading the next island now would bring this one back from its last good save.
        engine::Log::Warning("GameController: the level end could not be saved; the island goes on");
        levelEndWaiting_ = false;
        return;
    }
    levelEndLoading_ = true;
    EventManager::ClearAllActions();
    const int nextScene = LevelSpawner::GetIndexSpawnLevel();
    engine::Runtime::Current().scenes().LoadScene(nextScene, engine::LoadSceneMode::Single);
}

// Floors of finished islands shift the lookup, so ground keeps following one progression: with 8
// saved floors, floor 2 here reads entry 10. The count comes from the saved record, not the live
// CountFloor, and is 0 when there is no currency record.
double GameController::GetHealthShardOnAFloor(int floorNumber) {
    const SaveData& save = SaveDataManager::GetSaveGameData();
    const int countFloors = save.currency ? save.currency->countFloors : 0;
    return GameSettings::StartHealthGround(floorNumber + countFloors);
}

namespace {
// Returns null without a controller or a level, and the queries below then answer 0.
LevelController* CurrentLevel() {
    GameController* c = GameController::Instance();
    return c ? c->level.Get() : nullptr;
}
}  // namespace

double GameController::CostInOpenedFloors() {
    LevelController* l = CurrentLevel();
    return l ? l->GetCostOpenedFloor() : 0.0;
}
double GameController::CostInOnlyOpenFloors() {
    LevelController* l = CurrentLevel();
    return l ? l->GetCostOnlyOpenFloor() : 0.0;
}
double GameController::CostInOnlyPreviousOpenFloor() {
    LevelController* l = CurrentLevel();
    return l ? l->GetCostOnlyPreviousOpenFloor() : 0.0;
}
double GameController::CostAllFloors() {
    LevelController* l = CurrentLevel();
    return l ? l->GetAllLevelMoney() : 0.0;
}
float GameController::GetLevelOilPercent() {
    LevelController* l = CurrentLevel();
    return l ? l->GetPercentFromOil() : 0.0f;
}

// Picks the floor of the block whose centre is nearest to the position, then asks for that floor's
// cost. It scans every block of the level on each call.
double GameController::CostInCurrentFloors(const glm::vec3& position) {
    LevelController* l = CurrentLevel();
    if (!l) return 0.0;
    int floor = 0;
    float best = std::numeric_limits<float>::infinity();
    for (auto& part : l->PartOfFloor)
        for (auto& block : part.Ground) {
            // Empty block slots are skipped; if no block is left, floor 0 is used.
            if (!block) continue;
            const float d = glm::distance(position, block->CenterPosition());
            if (d < best) {  // the first of equally near blocks wins
                best = d;
                floor = block->floorNumber;
            }
        }
    return l->GetCostOnlyOpenFloor(floor);
}

}  // namespace game
