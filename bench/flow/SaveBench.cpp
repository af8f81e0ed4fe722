// One progress save of a large island (10 floors x 30 blocks x 200 shards) until it has landed:
// its bytes made on the main thread, then its commit on the store's worker (target <= 5 ms),
// measured beside a raw SQLite transaction writing the same bytes into the same table with the same
// pragmas (target: the save within 1.5x of it); the main thread's part alone (what a frame pays);
// and reading the level state back.
// Saves alternate between two states: SQLite skips pages whose bytes did not change, so saving one
// state over and over would measure almost nothing.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/StoreKeys.h"

namespace {

// `dug` shards of every block are gone, so two values give two states of equal size.
game::LevelData BigLevel(int dug) {
    game::LevelData level;
    level.Grounds.resize(10);
    for (auto& floor : level.Grounds) {
        floor.IndexShard.resize(30);
        for (auto& block : floor.IndexShard)
            for (int i = 0; i < 200; ++i)
                if (i % 7 != dug) block.IndexShard.push_back(i);
        floor.Oils.resize(2);
    }
    return level;
}

game::SaveData Game() {
    game::SaveData d;
    d.Currency().Oil = {1, 2, 3};
    d.Currency().GemsIndex = {1, 2, 3, 4, 5, 6};
    d.randomLevelData = game::RandomLevelData{};
    return d;
}

struct StoreDir {
    std::filesystem::path dir;
    std::unique_ptr<engine::PrefsStore> store;
    explicit StoreDir(const char* name, bool open = true)
        : dir(std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (!open) return;
        std::string error;
        store = engine::PrefsStore::Open(dir, &error);
        engine::Prefs::Bind(store.get());
    }
    ~StoreDir() {
        if (store) engine::Prefs::Bind(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

// The same three records written by hand: one transaction, the store's table, upsert and pragmas.
class RawStore {
public:
    explicit RawStore(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)", nullptr,
                     nullptr, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &set_, nullptr);
    }
    ~RawStore() {
        sqlite3_finalize(set_);
        sqlite3_close(db_);
    }
    bool Save(const std::string& game, double playTime, const std::string& level) {
        bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        ok = ok && Set(game::StoreKeys::Game, "text", &game, 0.0);
        ok = ok && Set(game::StoreKeys::AllPlayTime, "float", nullptr, playTime);
        ok = ok && Set(game::StoreKeys::LevelData, "text", &level, 0.0);
        return sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

private:
    bool Set(std::string_view key, const char* kind, const std::string* text, double number) {
        sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(set_, 2, kind, -1, SQLITE_STATIC);
        if (text) sqlite3_bind_text(set_, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        else sqlite3_bind_double(set_, 3, number);
        const bool ok = sqlite3_step(set_) == SQLITE_DONE;
        sqlite3_reset(set_);
        return ok;
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
};

void BM_ProgressSaveOfABigIsland(benchmark::State& state) {
    StoreDir store("deepisle-bench-save-");
    const game::LevelData levels[2] = {BigLevel(0), BigLevel(1)};
    const game::SaveData game = Game();
    int n = 0;
    for (auto _ : state) {
        if (!game::SaveDataManager::SaveProgress(game, 1, levels[n++ & 1])) state.SkipWithError("save failed");
        store.store->WaitForCommits();
    }
    state.SetLabel(std::to_string(engine::json::ToText(levels[0]).size() / 1024) + " KiB level state");
}
BENCHMARK(BM_ProgressSaveOfABigIsland)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's saves and as many raw transactions of the same bytes, in runs of 256 one after the
// other, each run timed on its own: taking turns save by save would let each side's writes and
// syncs land in the other's time, and one long run of each would give them different moments of a
// busy machine.
void BM_ProgressSaveAgainstRawSqlite(benchmark::State& state) {
    StoreDir store("deepisle-bench-save-");
    StoreDir rawDir("deepisle-bench-raw-", false);
    RawStore raw(rawDir.dir / "raw.sqlite3");
    const game::LevelData levels[2] = {BigLevel(0), BigLevel(1)};
    const std::string levelTexts[2] = {engine::json::ToText(levels[0]), engine::json::ToText(levels[1])};
    const game::SaveData game = Game();
    const std::string gameText = engine::json::ToText(game);
    // Both files start holding the two states, so neither side pays for growing its file.
    for (int k = 0; k < 2; ++k) {
        game::SaveDataManager::SaveProgress(game, 1, levels[k]);
        raw.Save(gameText, k, levelTexts[k]);
    }
    store.store->WaitForCommits();
    using Clock = std::chrono::steady_clock;
    constexpr int kRun = 256;
    double saveSeconds = 0.0;
    double frameSeconds = 0.0;
    double rawSeconds = 0.0;
    int n = 0;
    int rawSaves = 0;
    auto rawRun = [&] {
        const auto r0 = Clock::now();
        for (; rawSaves < n; ++rawSaves)
            if (!raw.Save(gameText, rawSaves, levelTexts[rawSaves & 1])) state.SkipWithError("raw save failed");
        rawSeconds += std::chrono::duration<double>(Clock::now() - r0).count();
    };
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!game::SaveDataManager::SaveProgress(game, 1, levels[n++ & 1])) state.SkipWithError("save failed");
        const auto queued = Clock::now();
        // Until it is on the disk: the worker's commit is part of the save's cost.
        store.store->WaitForCommits();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        saveSeconds += seconds;
        frameSeconds += std::chrono::duration<double>(queued - t0).count();
        state.SetIterationTime(seconds);
        if (n % kRun == 0) rawRun();
    }
    rawRun();
    const double iterations = static_cast<double>(state.iterations());
    state.counters["save_ms"] = saveSeconds / iterations * 1e3;
    state.counters["frame_ms"] = frameSeconds / iterations * 1e3;
    state.counters["raw_ms"] = rawSeconds / iterations * 1e3;
    state.counters["ratio"] = rawSeconds > 0.0 ? saveSeconds / rawSeconds : 0.0;
}
BENCHMARK(BM_ProgressSaveAgainstRawSqlite)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ParseTheBigLevelStateBack(benchmark::State& state) {
    const std::string text = engine::json::ToText(BigLevel(0));
    for (auto _ : state) {
        game::LevelData back;
        benchmark::DoNotOptimize(engine::json::FromText(text, back));
    }
}
BENCHMARK(BM_ParseTheBigLevelStateBack)->Unit(benchmark::kMillisecond);

}  // namespace
