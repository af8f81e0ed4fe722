#include "game/flow/SaveDataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameSettings.h"
#include "game/flow/SaveRanges.h"
#include "game/flow/StoreKeys.h"

namespace game {
namespace {

std::optional<SaveData> g_game;
std::optional<LevelData> g_level;
// Set while a damaged record could not be copied aside: its original must not be overwritten.
bool g_gameHeld = false;
bool g_levelHeld = false;
// A record that does not parse and is still held counts as absent although its key is there.
bool g_gameUnparsed = false;
bool g_levelUnparsed = false;
// The stored play time was out of range and has been dealt with this run.
bool g_playTimeChecked = false;
bool g_savesFailing = false;
// Saves queued and not yet answered, by ticket: a save the worker refused hands its play time to
// the next one; a level end's record becomes the cached one when it lands.
struct QueuedSave {
    double span = 0.0;
    std::optional<SaveData> nextGame;  // set for a level end
};
std::map<std::uint64_t, QueuedSave> g_queued;
// The answers of level ends, for AnswerTo; one an island at most.
std::map<std::uint64_t, bool> g_levelEndAnswers;
double g_unsavedSpan = 0.0;

// Reads a stored record. Text of any kind column is read if it holds JSON; text that does not parse
// is copied aside under a dated key and then counts as absent; a record with members that do not
// read is copied aside too and goes on with the readable rest. The copy is written and read back
// before anything may overwrite the original, so damaged progress is never lost without a copy.
template <class T>
T ReadRecord(const char* key, bool* present, bool* held, bool* unparsed) {
    T record{};
    const std::optional<engine::PrefsRow> row = engine::Prefs::GetRow(key);
    *present = row.has_value();
    if (!row) return record;
    if (row->kind != "text")
        engine::Log::Warning("Save record \"{}\" is stored as kind \"{}\"; reading its text", key, row->kind);
    std::string error;
    std::vector<std::string> unreadable;
    engine::json::Json json;
    if (engine::json::Parse(row->bytes, json, &error) && engine::json::FromJson(json, record, &error, unreadable)) {
        if (unreadable.empty()) return record;
        const std::string aside = SaveDataManager::KeepAside(key, row->bytes);
        *held = aside.empty();
        engine::Log::Error("Save record \"{}\": member {}{} did not read and keeps its default; {}", key,
                           unreadable.front(),
                           unreadable.size() > 1 ? fmt::format(" (and {} more)", unreadable.size() - 1) : "",
                           aside.empty() ? "the original could not be kept aside and is left as it is"
                                         : fmt::format("the original is kept aside as \"{}\"", aside));
        return record;
    }
    const std::string aside = SaveDataManager::KeepAside(key, row->bytes);
    if (aside.empty()) {
        *held = true;
        *unparsed = true;
        engine::Log::Error("Save record \"{}\" does not parse ({}); it could not be kept aside and is left as it is",
                           key, error);
    } else {
        engine::Log::Error("Save record \"{}\" does not parse ({}); kept aside as \"{}\"", key, error, aside);
        engine::Prefs::DeleteKey(key);
    }
    *present = false;
    return T{};
}

// The scene's tables, or the run's own before a scene (or a runtime) exists.
const GameSettingsData& Balance() {
    return engine::Runtime::HasCurrent() ? GameSettings::Data() : GameContent::Balance();
}

// The stored total after a play span; a span that is not a finite, positive time adds nothing,
// and the total stops at the largest float rather than turning infinite.
float NewPlayTime(double total, double span) {
    if (!std::isfinite(span) || span < 0.0) span = 0.0;
    return static_cast<float>(std::min(total + span, static_cast<double>(std::numeric_limits<float>::max())));
}

}  // namespace

SaveData& SaveDataManager::GetSaveGameData() {
    if (!g_game) {
        bool present = false;
        g_game = ReadRecord<SaveData>(StoreKeys::Game, &present, &g_gameHeld, &g_gameUnparsed);
        if (present) KeepAsideIfClamped(StoreKeys::Game, SaveRanges::Clamp(*g_game, Balance()));
    }
    return *g_game;
}

void SaveDataManager::SetNewGameData(const SaveData& data) {
    g_game = data;
    if (Held(StoreKeys::Game)) return;
    engine::Prefs::SetString(StoreKeys::Game, engine::json::ToText(Completed(data)));
}

bool SaveDataManager::IsFirstGameStarted() {
    GetSaveGameData();  // a damaged record is set aside first and then counts as absent
    return engine::Prefs::HasKey(StoreKeys::Game) && !g_gameUnparsed;
}

void SaveDataManager::ClearPlayerPrefs() {
    g_game.reset();
    g_gameHeld = g_gameUnparsed = false;  // the player asked for this record to go
    engine::Prefs::DeleteKey(StoreKeys::Game);
}

LevelData& SaveDataManager::GetLevelData() {
    if (!g_level) {
        bool present = false;
        g_level = ReadRecord<LevelData>(StoreKeys::LevelData, &present, &g_levelHeld, &g_levelUnparsed);
        if (present) KeepAsideIfClamped(StoreKeys::LevelData, SaveRanges::Clamp(*g_level, Balance()));
    }
    return *g_level;
}

void SaveDataManager::SetNewLevelData(const LevelData& data) {
    g_level = data;
    if (Held(StoreKeys::LevelData)) return;
    engine::Prefs::SetString(StoreKeys::LevelData, engine::json::ToText(data));
}

bool SaveDataManager::HasLevelData() {
    GetLevelData();
    return engine::Prefs::HasKey(StoreKeys::LevelData) && !g_levelUnparsed;
}

void SaveDataManager::ClearLevelPrefs() {
    g_level.reset();
    g_levelHeld = g_levelUnparsed = false;
    engine::Prefs::DeleteKey(StoreKeys::LevelData);
}

double SaveDataManager::AllPlayTime() {
    // One read of the store when the time is sound, as at every save; whether the key is there at
    // all is asked only when it is not.
    const double stored = engine::Prefs::GetFloat(StoreKeys::AllPlayTime, -1.0f);
    if (std::isfinite(stored) && stored >= 0.0) return stored;
    if (!engine::Prefs::HasKey(StoreKeys::AllPlayTime)) return 0.0;
    // NaN, infinite or negative would be carried into every later save: start again from 0.
    if (!g_playTimeChecked) {
        g_playTimeChecked = true;
        KeepStoredAside(StoreKeys::AllPlayTime,
                        fmt::format("play time {} is not a finite, positive time; counted as 0", stored));
    }
    return 0.0;
}

void SaveDataManager::AddNewTime(double seconds) {
    engine::Prefs::SetFloat(StoreKeys::AllPlayTime, NewPlayTime(AllPlayTime(), seconds));
}

bool SaveDataManager::SaveProgress(const SaveData& game, double playSpanSeconds, LevelData level) {
    if (Held(StoreKeys::Game) || Held(StoreKeys::LevelData)) return false;
    TakeAnswers();
    engine::PrefsStore* store = engine::Prefs::Current();
    if (store == nullptr) {
        engine::Log::Error("Progress save failed: no store; the previous save is kept");
        g_savesFailing = true;
        return false;
    }
    // The bytes are made here; the store's worker commits them, so the frame never waits for the
    // disk. Reads see them at once, and a refusal comes back through TakeAnswers.
    const double span = playSpanSeconds + g_unsavedSpan;
    std::vector<engine::PrefsWrite> writes(3);
    // Into the buffers of texts already written: the roomiest for the level state, which is most
    // of a save's bytes.
    writes[2] = {StoreKeys::LevelData, engine::PrefsKind::Text, store->SpareText()};
    engine::json::ToText(level, writes[2].text);
    writes[0] = {StoreKeys::Game, engine::PrefsKind::Text, store->SpareText()};
    engine::json::ToText(Completed(game), writes[0].text);
    writes[1] = {StoreKeys::AllPlayTime, engine::PrefsKind::Float, {}};
    writes[1].real = NewPlayTime(AllPlayTime(), span);
    const std::uint64_t ticket = store->CommitLater(std::move(writes));
    if (ticket == 0) {
        g_savesFailing = true;
        engine::Log::Error("Progress save failed; the previous save is kept");
        return false;
    }
    g_unsavedSpan = 0.0;
    g_queued[ticket] = {span, std::nullopt};
    g_game = game;
    g_level = std::move(level);
    // Its span is counted in the save now; should it be refused, TakeAnswers carries the span on.
    return true;
}

void SaveDataManager::TakeAnswers() {
    engine::PrefsStore* store = engine::Prefs::Current();
    if (store == nullptr) return;
    for (const engine::PrefsAnswer& answer : store->TakeAnswers()) {
        const auto queued = g_queued.find(answer.ticket);
        if (queued == g_queued.end()) continue;  // another's save
        g_savesFailing = !answer.landed;
        if (queued->second.nextGame) {
            g_levelEndAnswers[answer.ticket] = answer.landed;
            if (answer.landed) {
                g_level.reset();
                g_game = std::move(*queued->second.nextGame);
            } else {
                engine::Log::Error("Level-end save failed; the island stays as it is until a save goes through");
            }
        } else if (!answer.landed) {
            engine::Log::Error("Progress save failed; the previous save is kept");
        }
        if (!answer.landed) g_unsavedSpan += queued->second.span;
        g_queued.erase(queued);
    }
}

std::uint64_t SaveDataManager::SaveLevelEnd(const SaveData& nextGame, double playSpanSeconds) {
    if (Held(StoreKeys::Game) || Held(StoreKeys::LevelData)) return 0;
    TakeAnswers();
    engine::PrefsStore* store = engine::Prefs::Current();
    if (store == nullptr) {
        engine::Log::Error("Level-end save failed: no store; the island stays as it is until a save goes through");
        g_savesFailing = true;
        return 0;
    }
    // After every save queued before it: the play time read here already counts theirs.
    const double span = playSpanSeconds + g_unsavedSpan;
    std::vector<engine::PrefsWrite> writes(3);
    writes[0] = {StoreKeys::AllPlayTime, engine::PrefsKind::Float, {}};
    writes[0].real = NewPlayTime(AllPlayTime(), span);
    writes[1] = {StoreKeys::LevelData, std::nullopt, {}};
    writes[2] = {StoreKeys::Game, engine::PrefsKind::Text, engine::json::ToText(Completed(nextGame))};
    const std::uint64_t ticket = store->CommitLater(std::move(writes));
    if (ticket == 0) {
        g_savesFailing = true;
        engine::Log::Error("Level-end save failed; the island stays as it is until a save goes through");
        return 0;
    }
    g_unsavedSpan = 0.0;
    g_queued[ticket] = {span, nextGame};
    TakeAnswers();  // a store that commits at once has answered already
    return ticket;
}

SaveDataManager::Answer SaveDataManager::AnswerTo(std::uint64_t ticket) {
    TakeAnswers();
    const auto answer = g_levelEndAnswers.find(ticket);
    if (answer != g_levelEndAnswers.end()) return answer->second ? Answer::Landed : Answer::Refused;
    return g_queued.count(ticket) != 0 ? Answer::Waiting : Answer::Refused;
}

bool SaveDataManager::SavesFailing() {
    TakeAnswers();
    return g_savesFailing;
}

void SaveDataManager::ResetCaches() {
    g_game.reset();
    g_level.reset();
    g_gameHeld = false;
    g_levelHeld = false;
    g_gameUnparsed = false;
    g_levelUnparsed = false;
    g_playTimeChecked = false;
    g_savesFailing = false;
    g_queued.clear();
    g_levelEndAnswers.clear();
    g_unsavedSpan = 0.0;
}

std::string SaveDataManager::KeepAside(const char* key, const std::string& bytes) {
    // "game.corrupt-20261224T031500", then -2, -3... so a second fault never overwrites the first copy.
    std::string stamp = engine::WallClock::LocalNow().ToText();
    std::erase_if(stamp, [](char c) { return c == '-' || c == ':'; });
    const std::string base = std::string(key) + ".corrupt-" + stamp;
    std::string aside = base;
    for (int n = 2; engine::Prefs::HasKey(aside); ++n) aside = base + "-" + std::to_string(n);
    // Written through to the disk here and now, not queued: a copy that might still be refused
    // must never be what lets the original be overwritten.
    auto transaction = engine::Prefs::Transaction();
    if (!engine::Prefs::SetString(aside, bytes) || !transaction.Commit()) return {};
    const std::optional<engine::PrefsRow> back = engine::Prefs::GetRow(aside);
    if (!back || back->bytes != bytes) {
        engine::Log::Error("Save record \"{}\": the copy kept aside as \"{}\" does not read back whole", key, aside);
        return {};
    }
    return aside;
}

bool SaveDataManager::KeepStoredAside(const char* key, std::string_view why) {
    const std::optional<engine::PrefsRow> row = engine::Prefs::GetRow(key);
    if (!row) return true;
    const std::string aside = KeepAside(key, row->bytes);
    if (aside.empty()) {
        if (std::string_view(key) == StoreKeys::Game) g_gameHeld = true;
        if (std::string_view(key) == StoreKeys::LevelData) g_levelHeld = true;
        engine::Log::Error("Save record \"{}\": {}; the original could not be kept aside and is left as it is", key,
                           why);
        return false;
    }
    engine::Log::Error("Save record \"{}\": {}; the original is kept aside as \"{}\"", key, why, aside);
    return true;
}

void SaveDataManager::KeepAsideIfClamped(const char* key, const std::vector<std::string>& fixes) {
    if (fixes.empty()) return;
    KeepStoredAside(
        key, fmt::format("{} out of range: {}", fixes.size() == 1 ? "a value" : "values", fmt::join(fixes, "; ")));
}

bool SaveDataManager::Held(const char* key) {
    const bool held = std::string_view(key) == StoreKeys::Game ? g_gameHeld : g_levelHeld;
    if (held) engine::Log::Error("Save of \"{}\" refused: its damaged original could not be kept aside yet", key);
    return held;
}

SaveData SaveDataManager::Completed(SaveData data) {
    // Every nested record is written, as an object of its defaults when absent.
    data.GetCharacterUpgrade();
    data.Currency();
    if (!data.randomLevelData) data.randomLevelData.emplace();
    return data;
}

}  // namespace game
