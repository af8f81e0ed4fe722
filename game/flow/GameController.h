// GameController: the spine of a level scene (exactly one per level). Restores or randomizes the
// level at start-up, keeps progress saved (every 120 s, on focus loss, pause, quit and on return
// to the surface), switches between surface and mine, and at the level end writes the next
// island's record and loads it.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/WallClock.h"
#include "game/flow/GameType.h"

namespace game {

class LevelSpawner;
class LevelController;
class BirdsController;

class GameController : public engine::Behaviour {
public:
    // Authored fields.
    engine::Ref<LevelSpawner> spawner;
    GameType currentGameType = GameType::Base;
    engine::Ref<BirdsController> birdsController;
    engine::Ref<LevelController> level;
    engine::DateTime startPlayTime;
    bool isSkipLevel = false;

    // Process-wide counters; they outlive a scene load.
    static inline int32_t GameFloorLevel = 0;
    static inline int32_t GameBalonLevel = 0;
    static inline int32_t GamePickLevel = 0;
    static inline int32_t CountFloor = 0;
    static inline int32_t LevelIdleIncoming = 0;
    static inline bool IdleOpen = false;
    static inline bool IsClearPrefs = false;

    // The live controller of the current scene, or null.
    static GameController* Instance();
    static GameType GetGameType();

    static void PlayerBase(bool cameraAnimation = true);
    static void PlayerMine();
    // Ends the level: once its record has landed, the next island loads. While the store's worker
    // commits it the island goes on (the answer is looked for each frame); a refused record keeps
    // the island as the player has it.
    static void OnLevelEnd();
    enum class LevelEndSave { Saved, Waiting, Refused };
    // The level end's record: the next island's game record is written and the level state goes,
    // in one save on the store's worker; this scene saves nothing after it. Lands once per scene
    // (the voyage commits it when the passage is taken, so a quit at sea lands on the next island).
    // The first call queues it and each later one asks after it: Saved once it is on disk, now or
    // before; Waiting while the worker commits it; Refused when the store refused it (the island
    // then stays as it is in memory and progress saves wait, so the caller tries again: the next
    // call queues it anew) or there is no controller.
    static LevelEndSave CommitLevelEnd();

    static double GetHealthShardOnAFloor(int floorNumber);
    static double CostInOpenedFloors();
    static double CostInOnlyOpenFloors();
    static double CostInOnlyPreviousOpenFloor();
    static double CostAllFloors();
    static float GetLevelOilPercent();
    static double CostInCurrentFloors(const glm::vec3& position);

    // The inventory and the level spawner start up before this controller.
    int ExecutionOrder() const override { return 0; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Hears the store's answers to queued saves: a refused one is tried again soon.
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    engine::Routine RepeatSaveData();
    // The one progress save: game record, play time and level state in one store transaction.
    void SaveProgress();
    // Whole seconds since startPlayTime on the monotonic game clock, never negative.
    double PlaySpanSeconds() const;

    static constexpr float kAutosaveSeconds = 120.0f;
    // A refused save is tried again this soon.
    static constexpr float kSaveRetrySeconds = 5.0f;

private:
    void StartUpLevel();
    bool QueueLevelEnd();
    void GoOnAfterLevelEnd(LevelEndSave save);
    void SetGameType(GameType type) { currentGameType = type; }
    double startPlayRealtime_ = 0;
    // When the last island's play span was written at its end: the passage from then on is played
    // time too, and the next island's first save counts it. Negative: no passage under way.
    static inline double passageSince_ = -1.0;
    bool levelEndWritten_ = false;
    bool levelEndWaiting_ = false;    // the level end is on its way or was refused; no progress saves
    bool levelEndAnswering_ = false;  // OnLevelEnd waits for the record's answer
    bool levelEndLoading_ = false;
    std::uint64_t levelEndTicket_ = 0;  // the queued level end not yet answered
    int32_t levelEndFloors_ = 0;        // this island's floors, counted in CountFloor while queued
    static inline engine::Ref<GameController> instance_;
};

}  // namespace game
