// SaveDataManager: the static facade over the preferences store for the game record ("game"),
// the level state ("levelData") and the total play time ("allPlayTime"). Both records are read
// once and then served from a cache that lives for the whole run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    // state land together or not at all. Committed by the store's worker: true once queued (reads
    // see it at once); a refusal that comes later shows in SavesFailing. False (logged) when it
    // was refused at once. The level state becomes the cached one: a caller done with it hands it
    // over rather than have it copied.
    static bool SaveProgress(const SaveData& game, double playSpanSeconds, LevelData level);
    // A level end as one save: the level state goes, the next island's record comes, with the play
    // time. Committed by the store's worker after every save queued before it; returns its ticket
    // for AnswerTo, 0 (logged) when it was refused at once. The caches take the next island's
    // record only once it has landed, so a refusal leaves the island as the player has it.
    static std::uint64_t SaveLevelEnd(const SaveData& nextGame, double playSpanSeconds);
    enum class Answer { Waiting, Landed, Refused };
    // What became of the level end with this ticket; Waiting until the worker has answered.
    static Answer AnswerTo(std::uint64_t ticket);

    // The last progress or level-end save was refused (a full disk, a broken store) and none has
    // gone through since: the player's progress lives in memory only until one does.
    static bool SavesFailing();
    // Takes the store worker's answers to queued saves (main thread, each frame through SavesFailing).
    static void TakeAnswers();

    // Drops the caches (a new store was bound, or a test starts over).
    static void ResetCaches();

    // Copies `bytes` (a stored record as it was) under a dated key of its own, "<key>.corrupt-<time>",
    // reads the copy back and returns its key; empty when the copy could not be made whole.
    static std::string KeepAside(const char* key, const std::string& bytes);
    // Keeps the stored text of `key` aside (above) with one log line giving `why`. Until that copy
    // is made the original is never overwritten: false, and saves of that record are refused.
    static bool KeepStoredAside(const char* key, std::string_view why);

private:
    static void KeepAsideIfClamped(const char* key, const std::vector<std::string>& fixes);
    static bool Held(const char* key);
    static SaveData Completed(SaveData data);
};

}  // namespace game
