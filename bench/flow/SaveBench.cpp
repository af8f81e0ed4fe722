// One progress save of a large island (10 floors x 30 blocks x 200 shards) with its commit
// (target <= 5 ms), and reading the level state back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/SaveDataManager.h"

namespace {

game::LevelData BigLevel() {
    game::LevelData level;
    level.Grounds.resize(10);
    for (auto& floor : level.Grounds) {
        floor.IndexShard.resize(30);
        for (auto& block : floor.IndexShard)
            for (int i = 0; i < 200; ++i) block.IndexShard.push_back(i);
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
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("deepisle-bench-" + std::to_string(getpid()));
    std::unique_ptr<engine::PrefsStore> store;
    StoreDir() {
        std::filesystem::create_directories(dir);
        std::string error;
        store = engine::PrefsStore::Open(dir, &error);
        engine::Prefs::Bind(store.get());
    }
    ~StoreDir() {
        engine::Prefs::Bind(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_ProgressSaveOfABigIsland(benchmark::State& state) {
    StoreDir store;
    const game::LevelData level = BigLevel();
    const game::SaveData game = Game();
    for (auto _ : state) game::SaveDataManager::SaveProgress(game, 1, level);
    state.SetLabel(std::to_string(engine::json::ToText(level).size() / 1024) + " KiB level state");
}
BENCHMARK(BM_ProgressSaveOfABigIsland)->Unit(benchmark::kMillisecond);

void BM_ParseTheBigLevelStateBack(benchmark::State& state) {
    const std::string text = engine::json::ToText(BigLevel());
    for (auto _ : state) {
        game::LevelData back;
        benchmark::DoNotOptimize(engine::json::FromText(text, back));
    }
}
BENCHMARK(BM_ParseTheBigLevelStateBack)->Unit(benchmark::kMillisecond);

}  // namespace
