// The bot playing island 1 in the window at a portrait 720x1280, as a player's run steps it (real
// frame time, the game's own saves: settings, counters, returns to the surface) with a progress save
// every 120 frames besides, on a store file whose every sync takes `syncMs` (0: the disk as it is;
// 50: slow flash). Each frame is timed from the top of one loop turn to the next: its median, 99th
// percentile and longest, and the longest over the median (target with the 50 ms sync: <= 2, no
// frame waits for the disk). Skipped without a display.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/store/DiskFaults.h"
#include "game/flow/GameController.h"
#include "platform/desktop/SdlWindow.h"

namespace {

constexpr int64_t kFrames = 1500;
// The loader and the island's first frames build the GPU state and the scene once; not play.
constexpr size_t kSettling = 180;

void BM_BotRunFrames(benchmark::State& state) {
    if (!platform::SdlWindow::DisplayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    const auto sync = std::chrono::milliseconds(state.range(0));
    if (!engine::DiskFaults::Install()) {
        state.SkipWithError("no disk layer");
        return;
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("deepisle-bench-bot-frames-" + std::to_string(getpid()));
    std::vector<double> frameMs;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        deepisle::AppOptions options;
        options.bot = true;
        options.seed = 7;
        options.frames = kFrames;
        options.windowWidth = 720;
        options.windowHeight = 1280;
        options.dataDir = dir.string();
        options.contentDir = DEEPISLE_CONTENT_DIR;
        options.logLevel = "error";
        options.ads = "complete";
        deepisle::GameApp app(options);
        using Clock = std::chrono::steady_clock;
        Clock::time_point last;
        app.SetFrameHook([&](int64_t frame) {
            const Clock::time_point now = Clock::now();
            if (frame > 0) frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            if (frame == static_cast<int64_t>(kSettling)) engine::DiskFaults::SetSyncDelay(sync);
            if (frame % 120 == 119)  // a return to the surface
                if (game::GameController* c = game::GameController::Instance()) c->SaveProgress();
        });
        if (app.Run() != 0) state.SkipWithError("the run failed");
        engine::DiskFaults::SetSyncDelay(std::chrono::milliseconds(0));
    }
    std::filesystem::remove_all(dir);
    // The frames after the settling ones of every run.
    std::vector<double> played;
    const size_t perRun = static_cast<size_t>(kFrames) - 1;
    for (size_t i = 0; i < frameMs.size(); ++i)
        if (i % perRun >= kSettling) played.push_back(frameMs[i]);
    if (played.empty()) return;
    std::sort(played.begin(), played.end());
    const double median = played[played.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = played[std::min(played.size() - 1, played.size() * 99 / 100)];
    state.counters["max_ms"] = played.back();
    state.counters["max_over_median"] = median > 0.0 ? played.back() / median : 0.0;
    state.counters["frames"] = static_cast<double>(played.size());
    state.counters["over_twice_median"] =
        static_cast<double>(played.end() - std::upper_bound(played.begin(), played.end(), 2.0 * median));
}
BENCHMARK(BM_BotRunFrames)
    ->ArgNames({"syncMs"})
    ->Arg(0)
    ->Arg(50)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
