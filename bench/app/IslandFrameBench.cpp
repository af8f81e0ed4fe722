// Whole frames of island 1 in the window build, at 1280x720 and at a portrait 720x1280, with the miner on the deepest
// floor (lamps, rim light), on the surface (the sun's shadow map, sky, sea, props) and on the voyage (surface 2: the
// boat and its wake off the dock, seen low over the sea with the island behind): game logic, physics, the 3D pass
// and the UI pass (target >= 60 fps under Xvfb's software renderer on two cores), with each frame's median, 99th
// percentile and longest time, and the CPU time the rasteriser's threads spent per frame (rasterCpuMs). Beside the
// frame rate it reports the fragments the 3D pass shades per screen pixel (its overdraw), the UI pass's
// (uiFragmentsPerPixel), the UI's share of all fragments, its draw calls and the rasteriser's time for the UI pass
// alone (uiRasterCpuMs). The surface is the busiest frame: its panels, both boosters running and outlined pop-ups
// rising; the scenes load the game's texts and fonts. A fourth argument puts the saves on a store file whose every sync
// takes that many milliseconds (slow flash) and saves progress every 120 frames, as the miner's returns to the surface
// do: a frame that waits for the disk shows in the longest time. DEEPISLE_BENCH_SHOTS=DIR saves each scene's last frame
// there (mine-720x1280.png, ...) for a look. Skipped without a display.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/InputDriver.h"
#include "app/SceneCatalog.h"
#include "engine/core/Runtime.h"
#include "engine/locale/Localization.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/store/DiskFaults.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/BoosterController.h"
#include "game/flow/GameController.h"
#include "game/flow/NextLevelTrigger.h"
#include "game/flow/SaveDataManager.h"
#include "game/mining/ParticleValuesSpawner.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/GameFonts.h"
#include "game/presentation/GamePanel.h"
#include "game/presentation/LanguageSetting.h"
#include "platform/desktop/SdlWindow.h"

namespace {

// Time the software rasteriser's threads have run, in ms, from the kernel's count per thread: the
// pixels' share of the work, which a busy machine stretches less than the wall clock.
double RasteriserCpuMs() {
    double ms = 0.0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("llvmpipe", 0) != 0) continue;
        std::ifstream schedstat(task.path() / "schedstat");
        double ns = 0.0;
        if (schedstat >> ns) ms += ns / 1e6;
    }
    return ms;
}

void BM_IslandOneFrameDeepestFloor(benchmark::State& state) {
    if (!platform::SdlWindow::DisplayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    const int syncMs = static_cast<int>(state.range(3));
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("deepisle-bench-frames-" + std::to_string(getpid()));
    std::unique_ptr<engine::PrefsStore> store;
    if (syncMs > 0) {
        engine::DiskFaults::Install();
        std::filesystem::remove_all(dir);
        store = engine::PrefsStore::Open(dir, nullptr);
    } else {
        store = engine::PrefsStore::OpenInMemory();
    }
    if (!store) {
        state.SkipWithError("no store");
        return;
    }
    engine::Prefs::Bind(store.get());
    game::SaveDataManager::ResetCaches();
    {
        platform::SdlWindow window;
        engine::WindowOptions windowOptions;
        windowOptions.width = static_cast<int>(state.range(0));
        windowOptions.height = static_cast<int>(state.range(1));
        if (!window.Open(windowOptions)) {
            state.SkipWithError("window did not open");
            return;
        }
        // The game's texts and fonts, as the game loads them: the panels show their words, not their keys.
        engine::Localization localization;
        localization.LoadDirectory(std::filesystem::path(DEEPISLE_CONTENT_DIR) / "locale");
        game::LanguageSetting::Apply();
        engine::Runtime rt;
        rt.Module<engine::TweenManager>();
        engine::UiSystem& ui = rt.Module<engine::UiSystem>();
        ui.SetFontSettings(game::GameFonts::Settings(DEEPISLE_CONTENT_DIR));
        engine::RenderSystem& render = rt.Module<engine::RenderSystem>();
        auto gl = std::make_unique<engine::GlRenderer>();
        engine::GlRenderer* glRenderer = gl.get();
        render.SetRenderer(std::move(gl));
        ui.InitGl(window.NativeWindow(), window.GlContext());
        rt.Module<deepisle::InputDriver>();
        deepisle::AppOptions options;
        options.contentDir = DEEPISLE_CONTENT_DIR;
        deepisle::RegisterScenes(rt.scenes(), options);
        rt.scenes().LoadSceneNow(1);
        const glm::ivec2 size = window.DrawableSize();
        render.SetViewportSize(size.x, size.y);
        ui.SetScreenSize(glm::vec2(window.WindowSize()));
        rt.Tick(1.0f / 60.0f);
        if (state.range(2) == 0) {
            // Down to the deepest floor (floor 4 at y = -25), in the mine view.
            game::GameController::PlayerMine();
            game::PlayerController::SetPosition({-8.0f, -25.0f, 4.0f});
        } else if (state.range(2) == 2) {
            // On the voyage: seated in the boat off the dock with its wake showing, seen low over the
            // water with the island behind.
            game::GameController::PlayerBase(false);
            // The game's screen is put away at sea.
            if (game::GamePanel* panel = game::GamePanel::instance.Get()) panel->gameObject().SetActive(false);
            if (auto* trigger = engine::Runtime::FindFirst<game::NextLevelTrigger>())
                if (engine::GameObject* seat = trigger->shipPoint.Get()) {
                    if (game::PlayerController* player = game::PlayerController::Instance()) {
                        player->SetEnabled(false);
                        if (engine::Rigidbody* body = game::PlayerController::Rigidbody()) body->SetIsKinematic(true);
                        player->transform().SetParent(&seat->transform());
                        player->transform().SetLocalPosition(glm::vec3(0.0f));
                    }
                    if (engine::MeshRenderer* wake = trigger->wake.Get()) wake->SetEnabled(true);
                    game::CameraFollow::FrameVoyage(trigger->transform().position());
                }
        } else {
            // On the surface among the shops, where the sun casts shadows, with both boosters
            // running: the busiest frame.
            game::GameController::PlayerBase(false);
            game::PlayerController::SetPosition({-6.0f, 0.0f, 1.0f});
            game::BoosterController::AddNewBooster(game::BoosterType::Power);
            game::BoosterController::AddNewBooster(game::BoosterType::Speed);
        }
        const bool surface = state.range(2) == 1;
        for (int i = 0; i < 60; ++i) rt.Tick(1.0f / 60.0f);

        engine::DiskFaults::SetSyncDelay(std::chrono::milliseconds(syncMs));
        std::vector<double> frameMs;
        using Clock = std::chrono::steady_clock;
        const double rasterStart = RasteriserCpuMs();
        for (auto _ : state) {
            const auto t0 = Clock::now();
            window.PumpEvents();
            if (syncMs > 0 && frameMs.size() % 120 == 119)  // a return to the surface
                if (game::GameController* c = game::GameController::Instance()) c->SaveProgress();
            // Outlined "+N" pop-ups rising from the miner, as selling ore makes them.
            if (surface && frameMs.size() % 12 == 0) {
                game::ParticleValuesSpawner::SpawnMoneyParticles(25.0 + static_cast<double>(frameMs.size() % 7));
                game::ParticleValuesSpawner::SpawnGemParticles(1);
            }
            rt.Tick(1.0f / 60.0f);
            window.Swap();
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        const double rasterMs = RasteriserCpuMs() - rasterStart;
        // The UI pass alone, drawn again and again over the last frame: the rasteriser's time for it,
        // less that of presenting the frame without it.
        constexpr int kUiPasses = 60;
        double presentMs = RasteriserCpuMs();
        for (int i = 0; i < kUiPasses; ++i) window.Swap();
        presentMs = RasteriserCpuMs() - presentMs;
        double uiMs = RasteriserCpuMs();
        for (int i = 0; i < kUiPasses; ++i) {
            ui.Render();
            window.Swap();
        }
        uiMs = RasteriserCpuMs() - uiMs;
        engine::DiskFaults::SetSyncDelay(std::chrono::milliseconds(0));
        if (const char* shots = std::getenv("DEEPISLE_BENCH_SHOTS"); shots != nullptr && syncMs == 0) {
            rt.Tick(1.0f / 60.0f);
            const std::string name = std::string(state.range(2) == 0   ? "mine-"
                                                 : state.range(2) == 1 ? "surface-"
                                                                       : "voyage-") +
                                     std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
            render.SaveScreenshot((std::filesystem::path(shots) / name).string());
            window.Swap();
        }
        // The first frames drawn build the GPU state (shaders, buffers) once; they say nothing of play.
        constexpr size_t kSettling = 30;
        frameMs.erase(frameMs.begin(),
                      frameMs.begin() + static_cast<std::ptrdiff_t>(std::min(kSettling, frameMs.size())));
        std::sort(frameMs.begin(), frameMs.end());
        if (!frameMs.empty()) {
            state.counters["median_ms"] = frameMs[frameMs.size() / 2];
            state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
            state.counters["max_ms"] = frameMs.back();
        }
        const engine::RenderStats stats = render.Stats();
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["rasterCpuMs"] =
            rasterMs / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.counters["drawCalls"] = static_cast<double>(stats.drawCalls);
        state.counters["instances"] = static_cast<double>(stats.instances);
        state.counters["lamps"] = static_cast<double>(stats.lamps);
        state.counters["shadowed"] = stats.shadowed ? 1.0 : 0.0;
        const double sceneFragments = glRenderer->FragmentsPerPixel(render.LastFrame());
        const double uiFragments = ui.FragmentsPerPixel();
        state.counters["fragmentsPerPixel"] = sceneFragments;
        state.counters["uiFragmentsPerPixel"] = uiFragments;
        // The UI's part of all fragments shaded in the frame.
        state.counters["uiShare"] = uiFragments / std::max(sceneFragments + uiFragments, 1e-9);
        state.counters["uiRasterCpuMs"] = std::max(uiMs - presentMs, 0.0) / kUiPasses;
        state.counters["uiDrawCalls"] = static_cast<double>(ui.lastDrawStats().drawCalls);
        ui.ShutdownGl();
        rt.scenes().UnloadAll();
    }
    engine::Prefs::Bind(nullptr);
    store.reset();
    game::SaveDataManager::ResetCaches();
    if (syncMs > 0) std::filesystem::remove_all(dir);
}
BENCHMARK(BM_IslandOneFrameDeepestFloor)
    ->ArgNames({"w", "h", "surface", "syncMs"})
    ->Args({1280, 720, 0, 0})
    ->Args({720, 1280, 0, 0})
    ->Args({1280, 720, 1, 0})
    ->Args({720, 1280, 1, 0})
    ->Args({720, 1280, 0, 50})
    ->Args({1280, 720, 2, 0})
    ->Args({720, 1280, 2, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

}  // namespace
