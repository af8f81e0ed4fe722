// The start's restore of island 1 (target: within 3x of its floor): the store opened, the game
// record, play time and level state read and parsed into the game's records, against the leanest
// plain use of SQLite and the JSON library on the same file: open, read the same three rows, parse
// the two texts into documents. The game's restores run first, then the floor's, each run timed
// on its own.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/common/IslandWorld.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/StoreKeys.h"

namespace {

// Open, three rows read, both records parsed: what any reader of this file has to do.
bool RawRestore(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_stmt* get = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &get, nullptr) == SQLITE_OK;
    size_t parsed = 0;
    for (const char* key : {game::StoreKeys::Game, game::StoreKeys::AllPlayTime, game::StoreKeys::LevelData}) {
        if (!ok) break;
        sqlite3_bind_text(get, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(get) == SQLITE_ROW) {
            if (sqlite3_column_type(get, 0) == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get, 0));
                const auto size = static_cast<size_t>(sqlite3_column_bytes(get, 0));
                parsed += nlohmann::ordered_json::parse(text, text + size, nullptr, false).size();
            } else {
                benchmark::DoNotOptimize(sqlite3_column_double(get, 0));
            }
        }
        sqlite3_reset(get);
    }
    sqlite3_finalize(get);
    sqlite3_close(db);
    benchmark::DoNotOptimize(parsed);
    return ok;
}

void BM_RestoreIslandOneAgainstRawRead(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("deepisle-bench-restore-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // Island 1 as built and dug a little, saved into a store file as the game saves it.
        bench::IslandWorld world;
        for (int i = 0; i < 120; ++i) world.rt.Tick(1.0f / 60.0f);
        const game::LevelData level = game::LevelLoader::GetDataFromLevelToSave(*world.level);
        auto file = engine::PrefsStore::Open(dir, nullptr);
        engine::Prefs::Bind(file.get());
        game::SaveDataManager::ResetCaches();
        game::SaveDataManager::SaveProgress(game::SaveDataManager::GetSaveGameData(), 30, level);
        engine::Prefs::Bind(world.store.get());
    }
    using Clock = std::chrono::steady_clock;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto store = engine::PrefsStore::Open(dir, nullptr);
        engine::Prefs::Bind(store.get());
        game::SaveDataManager::ResetCaches();
        benchmark::DoNotOptimize(game::SaveDataManager::GetSaveGameData().indexLevel);
        benchmark::DoNotOptimize(game::SaveDataManager::AllPlayTime());
        if (!game::SaveDataManager::HasLevelData()) state.SkipWithError("no level state");
        benchmark::DoNotOptimize(game::SaveDataManager::GetLevelData().Grounds.size());
        engine::Prefs::Bind(nullptr);
        store.reset();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        gameSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const auto r0 = Clock::now();
    for (benchmark::IterationCount k = 0; k < state.iterations(); ++k)
        if (!RawRestore(dir / engine::PrefsStore::kFileName)) state.SkipWithError("raw read failed");
    const double rawSeconds = std::chrono::duration<double>(Clock::now() - r0).count();
    const double iterations = static_cast<double>(state.iterations());
    state.counters["restore_ms"] = gameSeconds / iterations * 1e3;
    state.counters["raw_ms"] = rawSeconds / iterations * 1e3;
    state.counters["ratio"] = rawSeconds > 0.0 ? gameSeconds / rawSeconds : 0.0;
    game::SaveDataManager::ResetCaches();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RestoreIslandOneAgainstRawRead)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
