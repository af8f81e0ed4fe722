// SaveDataManager: the static facade over the preferences store for the game record ("game"),
// the level state ("levelData") and the total play time ("allPlayTime"). Both records are read
// once and then served from a cache that lives for the whole run.
#pragma once

#include "game/flow/SaveRecords.h"

namespace game {

class SaveDataManager {
public:
    // The cached game record; a fresh (unwritten) record on a first start.
    static SaveData& GetSaveGameData();
    static void SetNewGameData(const SaveData& data);
    static bool IsFirstGameStarted();
    static void ClearPlayerPrefs();

    static LevelData& GetLevelData();
    static void SetNewLevelData(const LevelData& data);
    static bool HasLevelData();
    static void ClearLevelPrefs();

    static double AllPlayTime();
    static void AddNewTime(double seconds);

    // A progress save as one store transaction: the game record, the play time and the level
    // state land together or not at all. False (logged) when the store refused it.
    static bool SaveProgress(const SaveData& game, double playSpanSeconds, const LevelData& level);
    // A level end as one transaction: the level state goes, the next island's record comes.
    static bool SaveLevelEnd(const SaveData& nextGame, double playSpanSeconds);

    // Drops the caches (a new store was bound, or a test starts over).
    static void ResetCaches();
};

}  // namespace game
