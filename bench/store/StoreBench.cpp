// Cost of saving on the real file: each iteration is one durable commit (WAL, synchronous=FULL),
// so the figures include the fsync a player's save pays.
#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/StoreTransaction.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

class BenchDir {
public:
    BenchDir()
        : path_(std::filesystem::temp_directory_path() / ("deepisle_bench_store_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
    }
    ~BenchDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Repeatable filler. A step of 7 shares no factor with 26, so the letters run through the whole
// alphabet before repeating. Seed 'a' (97) starts at 't' and seed 'b' at 'u', so texts with these
// seeds differ at every position.
std::string Text(size_t bytes, char seed) {
    std::string text(bytes, ' ');
    for (size_t i = 0; i < bytes; ++i) text[i] = static_cast<char>('a' + (seed + i * 7) % 26);
    return text;
}

void BM_CommitLargeRecord(benchmark::State& state) {
    BenchDir dir;
    std::string error;
    // Declared after dir, so the store is destroyed before its directory is removed.
    auto store = engine::PrefsStore::Open(dir.Path(), &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string records[2] = {Text(200 * 1024, 'a'), Text(200 * 1024, 'b')};
    int n = 0;
    for (auto _ : state) {
        // Alternate contents so every write really changes the stored pages.
        if (!store->SetString("levelData", records[n++ & 1])) state.SkipWithError("write failed");
    }
    // Counts the text handed over, not what reaches the disk: 10 iterations report 2,048,000
    // bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 200 * 1024);
}
BENCHMARK(BM_CommitLargeRecord)->Unit(benchmark::kMillisecond);

void BM_CommitSaveTransaction(benchmark::State& state) {
    BenchDir dir;
    std::string error;
    auto store = engine::PrefsStore::Open(dir.Path(), &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string level[2] = {Text(200 * 1024, 'a'), Text(200 * 1024, 'b')};
    const std::string game[2] = {Text(50 * 1024, 'c'), Text(50 * 1024, 'd')};
    int n = 0;
    for (auto _ : state) {
        // Created inside the loop, so starting and ending the transaction are timed along with the
        // writes.
        engine::StoreTransaction save(store.get());
        store->SetString("levelData", level[n & 1]);
        store->SetInt("allPlayTime", n);
        store->SetString("game", game[n & 1]);
        ++n;
        if (!save.Commit()) state.SkipWithError("commit failed");
    }
    // 200 KiB of level text plus 50 KiB of game text; the small integer is left out.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 250 * 1024);
}
BENCHMARK(BM_CommitSaveTransaction)->Unit(benchmark::kMillisecond);

}  // namespace
