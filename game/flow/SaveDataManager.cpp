#include "game/flow/SaveDataManager.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "game/flow/StoreKeys.h"

namespace game {
namespace {

std::optional<SaveData> g_game;
std::optional<LevelData> g_level;

// Reads a stored record. Text that does not parse is copied aside under the backup key and
// logged, and the record counts as absent, so the damaged data is never lost without a copy.
template <class T>
T ReadRecord(const char* key, const char* backupKey, bool* present) {
    T record{};
    *present = engine::Prefs::HasKey(key);
    if (!*present) return record;
    const std::string text = engine::Prefs::GetString(key);
    std::string error;
    T parsed{};
    if (engine::json::FromText(text, parsed, &error)) return parsed;
    engine::Log::Error("Save record \"{}\" does not parse ({}); kept aside as \"{}\"", key, error, backupKey);
    engine::Prefs::SetString(backupKey, text);
    engine::Prefs::DeleteKey(key);
    *present = false;
    return record;
}

}  // namespace

SaveData& SaveDataManager::GetSaveGameData() {
    if (!g_game) {
        bool present = false;
        g_game = ReadRecord<SaveData>(StoreKeys::Game, StoreKeys::GameCorrupt, &present);
    }
    return *g_game;
}

void SaveDataManager::SetNewGameData(const SaveData& data) {
    g_game = data;
    engine::Prefs::SetString(StoreKeys::Game, engine::json::ToText(data));
}

bool SaveDataManager::IsFirstGameStarted() {
    GetSaveGameData();  // a damaged record is set aside first and then counts as absent
    return engine::Prefs::HasKey(StoreKeys::Game);
}

void SaveDataManager::ClearPlayerPrefs() {
    g_game.reset();
    engine::Prefs::DeleteKey(StoreKeys::Game);
}

LevelData& SaveDataManager::GetLevelData() {
    if (!g_level) {
        bool present = false;
        g_level = ReadRecord<LevelData>(StoreKeys::LevelData, StoreKeys::LevelDataCorrupt, &present);
    }
    return *g_level;
}

void SaveDataManager::SetNewLevelData(const LevelData& data) {
    g_level = data;
    engine::Prefs::SetString(StoreKeys::LevelData, engine::json::ToText(data));
}

bool SaveDataManager::HasLevelData() {
    GetLevelData();
    return engine::Prefs::HasKey(StoreKeys::LevelData);
}

void SaveDataManager::ClearLevelPrefs() {
    g_level.reset();
    engine::Prefs::DeleteKey(StoreKeys::LevelData);
}

double SaveDataManager::AllPlayTime() {
    return engine::Prefs::HasKey(StoreKeys::AllPlayTime) ? engine::Prefs::GetFloat(StoreKeys::AllPlayTime) : 0.0;
}

void SaveDataManager::AddNewTime(double seconds) {
    engine::Prefs::SetFloat(StoreKeys::AllPlayTime, static_cast<float>(AllPlayTime() + seconds));
}

bool SaveDataManager::SaveProgress(const SaveData& game, double playSpanSeconds, const LevelData& level) {
    const std::string gameText = engine::json::ToText(game);
    const std::string levelText = engine::json::ToText(level);
    auto transaction = engine::Prefs::Transaction();
    bool ok = engine::Prefs::SetString(StoreKeys::Game, gameText);
    ok = ok && engine::Prefs::SetFloat(StoreKeys::AllPlayTime, static_cast<float>(AllPlayTime() + playSpanSeconds));
    ok = ok && engine::Prefs::SetString(StoreKeys::LevelData, levelText);
    ok = ok && transaction.Commit();
    if (!ok) {
        engine::Log::Error("Progress save failed; the previous save is kept");
        return false;
    }
    g_game = game;
    g_level = level;
    return true;
}

bool SaveDataManager::SaveLevelEnd(const SaveData& nextGame, double playSpanSeconds) {
    const std::string gameText = engine::json::ToText(nextGame);
    auto transaction = engine::Prefs::Transaction();
    bool ok = engine::Prefs::SetFloat(StoreKeys::AllPlayTime, static_cast<float>(AllPlayTime() + playSpanSeconds));
    ok = ok && (!engine::Prefs::HasKey(StoreKeys::LevelData) || engine::Prefs::DeleteKey(StoreKeys::LevelData));
    ok = ok && engine::Prefs::SetString(StoreKeys::Game, gameText);
    ok = ok && transaction.Commit();
    if (!ok) {
        engine::Log::Error("Level-end save failed; the island will be offered again");
        return false;
    }
    g_level.reset();
    g_game = nextGame;
    return true;
}

void SaveDataManager::ResetCaches() {
    g_game.reset();
    g_level.reset();
}

}  // namespace game
