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

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/store/DiskFaults.h"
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

// The same three records written by hand, the leanest plain use of SQLite for the job: one
// connection, the store's table and pragmas, every statement prepared once, one transaction.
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
        sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr);
        sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr);
        sqlite3_prepare_v2(db_, "ROLLBACK", -1, &rollback_, nullptr);
    }
    ~RawStore() {
        for (sqlite3_stmt* s : {set_, begin_, commit_, rollback_}) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    bool Save(const std::string& game, double playTime, const std::string& level) {
        bool ok = Run(begin_);
        ok = ok && Set(game::StoreKeys::Game, "text", &game, 0.0);
        ok = ok && Set(game::StoreKeys::AllPlayTime, "float", nullptr, playTime);
        ok = ok && Set(game::StoreKeys::LevelData, "text", &level, 0.0);
        return Run(ok ? commit_ : rollback_) && ok;
    }

private:
    static bool Run(sqlite3_stmt* statement) {
        const bool ok = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        return ok;
    }
    bool Set(std::string_view key, const char* kind, const std::string* text, double number) {
        sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(set_, 2, kind, -1, SQLITE_STATIC);
        if (text) sqlite3_bind_text(set_, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        else sqlite3_bind_double(set_, 3, number);
        return Run(set_);
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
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

// Empties a store file's log into it, so both files start a round of saves at the same point of
// their logs and fold them back (a checkpoint, with its own syncs) after the same saves.
void EmptyLog(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// The game's saves against raw transactions of the same bytes, in rounds: each round is a short run
// of saves on each side, one run after the other and the side that goes first changing every
// round. A run waits for its last sync before the other side's starts, so neither side's writes
// land in the other's time, and the two runs of a round meet the same moment of a busy machine.
// The ratio is the median of the rounds' ratios: a round in which the disk stalls (other builds
// write to it too) moves it no more than any other. The layer under both files times each side's
// syncs, so the disk's share of each figure is given apart from the rest (ratio_nosync: the rest
// alone, what the game adds to SQLite's own work).
void BM_ProgressSaveAgainstRawSqlite(benchmark::State& state) {
    if (!engine::DiskFaults::Install()) {
        state.SkipWithError("the disk layer could not be installed");
        return;
    }
    StoreDir store("deepisle-bench-save-");
    StoreDir rawDir("deepisle-bench-raw-", false);
    const game::LevelData levels[2] = {BigLevel(0), BigLevel(1)};
    const game::SaveData game = Game();
    // The raw side writes the very bytes the game's save left in its file.
    std::string gameText;
    std::string levelTexts[2];
    for (int k = 0; k < 2; ++k) {
        game::SaveDataManager::SaveProgress(game, 1, levels[k]);
        store.store->WaitForCommits();
        gameText = store.store->GetString(game::StoreKeys::Game);
        levelTexts[k] = store.store->GetString(game::StoreKeys::LevelData);
    }
    const std::filesystem::path rawFile = rawDir.dir / "raw.sqlite3";
    {
        // Both files start holding the two states, so neither side pays for growing its file.
        RawStore raw(rawFile);
        for (int k = 0; k < 2; ++k) raw.Save(gameText, k, levelTexts[k]);
    }
    EmptyLog(store.store->FilePath());
    EmptyLog(rawFile);
    RawStore raw(rawFile);

    using Clock = std::chrono::steady_clock;
    constexpr int kRun = 16;
    struct Side {
        double seconds = 0.0;
        double syncSeconds = 0.0;
        double syncs = 0;
    };
    Side saves;
    Side raws;
    double frameSeconds = 0.0;
    std::vector<double> ratios;
    int saved = 0;
    int rawSaved = 0;
    auto timed = [](Side& side, auto&& run) {
        const auto synced = engine::DiskFaults::SyncTime();
        const auto n0 = engine::DiskFaults::SyncCount();
        const auto t0 = Clock::now();
        run();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        side.seconds += seconds;
        side.syncSeconds += std::chrono::duration<double>(engine::DiskFaults::SyncTime() - synced).count();
        side.syncs += engine::DiskFaults::SyncCount() - n0;
        return seconds;
    };
    // The game's controller hands over the state it has just captured for the save; the states of
    // a run are captured (copied) before it is timed, as that capture never was.
    std::vector<game::LevelData> captured(kRun);
    auto gameRun = [&] {
        for (int i = 0; i < kRun; ++i) captured[i] = levels[(saved + i) & 1];
        return timed(saves, [&] {
            for (int i = 0; i < kRun; ++i, ++saved) {
                const auto t0 = Clock::now();
                if (!game::SaveDataManager::SaveProgress(game, 1, std::move(captured[i])))
                    state.SkipWithError("save failed");
                frameSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
                // Until it is on the disk and answered: the worker's commit is part of the save's cost.
                store.store->WaitForCommits();
            }
        });
    };
    auto rawRun = [&] {
        return timed(raws, [&] {
            for (int i = 0; i < kRun; ++i, ++rawSaved)
                if (!raw.Save(gameText, rawSaved, levelTexts[rawSaved & 1])) state.SkipWithError("raw save failed");
        });
    };
    int round = 0;
    for (auto _ : state) {
        double gameSeconds = 0.0;
        double rawSeconds = 0.0;
        if (round++ % 2 == 0) {
            gameSeconds = gameRun();
            rawSeconds = rawRun();
        } else {
            rawSeconds = rawRun();
            gameSeconds = gameRun();
        }
        ratios.push_back(gameSeconds / rawSeconds);
        state.SetIterationTime(gameSeconds / kRun);
    }
    const double count = static_cast<double>(state.iterations()) * kRun;
    state.counters["save_ms"] = saves.seconds / count * 1e3;
    state.counters["save_sync_ms"] = saves.syncSeconds / count * 1e3;
    state.counters["frame_ms"] = frameSeconds / count * 1e3;
    state.counters["raw_ms"] = raws.seconds / count * 1e3;
    state.counters["raw_sync_ms"] = raws.syncSeconds / count * 1e3;
    state.counters["save_syncs"] = saves.syncs / count;
    state.counters["raw_syncs"] = raws.syncs / count;
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_all"] = saves.seconds / raws.seconds;
    state.counters["ratio_worst"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["ratio_nosync"] = (saves.seconds - saves.syncSeconds) / (raws.seconds - raws.syncSeconds);
}
BENCHMARK(BM_ProgressSaveAgainstRawSqlite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(81);

void BM_ParseTheBigLevelStateBack(benchmark::State& state) {
    const std::string text = engine::json::ToText(BigLevel(0));
    for (auto _ : state) {
        game::LevelData back;
        benchmark::DoNotOptimize(engine::json::FromText(text, back));
    }
}
BENCHMARK(BM_ParseTheBigLevelStateBack)->Unit(benchmark::kMillisecond);

}  // namespace
