// Frame rate of a heavy island-sized frame: 50,000 small instanced cubes and 1,000 lines at
// 1280x720, in a real window (skipped without a display), plus the headless renderer's cost.
// DEEPISLE_BENCH_SHOT=/path.png saves the last GL frame for a look.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "platform/desktop/SdlWindow.h"

using namespace engine;

namespace {

RenderFrame HeavyFrame(glm::ivec2 size) {
    RenderFrame frame;
    frame.viewportSize = size;
    frame.camera = Camera::LookAt({0, 40, -70}, {0, 0, 0});
    frame.fog = {true, 60.0f, 160.0f};
    const glm::vec4 materials[] = {
        {0.55f, 0.4f, 0.25f, 1}, {0.5f, 0.5f, 0.55f, 1}, {0.3f, 0.7f, 0.3f, 1}, {0.8f, 0.7f, 0.2f, 1}};
    for (const glm::vec4& colour : materials) {
        InstanceBatch batch;
        batch.mesh = Meshes::Cube;
        batch.material.colour = colour;
        frame.batches.push_back(batch);
    }
    // A 250 x 200 block field, like a few floors of ground blocks seen from above.
    for (int i = 0; i < 50000; ++i) {
        const int x = i % 250, z = i / 250;
        const glm::vec3 at{x * 0.4f - 50.0f, static_cast<float>((x * 7 + z * 3) % 5) * 0.1f, z * 0.4f - 40.0f};
        InstanceBatch& batch = frame.batches[static_cast<std::size_t>((x / 10 + z / 10) % 4)];
        batch.transforms.push_back(glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(0.35f)));
        batch.colours.push_back(glm::vec4(0.85f + 0.15f * static_cast<float>((x ^ z) & 1)));
    }
    for (int i = 0; i < 1000; ++i) {
        const float t = static_cast<float>(i);
        frame.lines.push_back({{t * 0.1f - 50.0f, 2.0f, -40.0f},
                               {t * 0.1f - 50.0f, 2.0f + (i % 7) * 0.3f, 40.0f},
                               {1.0f, 0.9f, 0.2f, 1.0f},
                               0.05f});
    }
    return frame;
}

void BM_GlFrame50kCubes1kLines(benchmark::State& state) {
    if (!platform::SdlWindow::DisplayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    Log::SetLevel(LogLevel::Warning);
    platform::SdlWindow window;
    WindowOptions options;
    options.title = "bench_render";
    options.width = 1280;
    options.height = 720;
    options.resizable = false;
    if (!window.Open(options)) {
        state.SkipWithError("cannot open a window");
        return;
    }
    GlRenderer renderer;
    if (!renderer.Init()) {
        state.SkipWithError("GL renderer did not start");
        return;
    }
    const RenderFrame frame = HeavyFrame(window.DrawableSize());
    for (auto _ : state) {
        window.PumpEvents();
        renderer.Render(frame);
        glFinish();  // count the GPU's work, not just the submission
        window.Swap();
    }
    if (const char* shot = std::getenv("DEEPISLE_BENCH_SHOT")) {
        renderer.Render(frame);
        renderer.SaveScreenshot(shot);
    }
    const RenderStats stats = renderer.Stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    renderer.Shutdown();
}
BENCHMARK(BM_GlFrame50kCubes1kLines)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_NullFrame50kCubes1kLines(benchmark::State& state) {
    NullRenderer renderer;
    renderer.Init();
    const RenderFrame frame = HeavyFrame({1280, 720});
    for (auto _ : state) {
        renderer.Render(frame);
        benchmark::DoNotOptimize(renderer.Stats());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NullFrame50kCubes1kLines)->Unit(benchmark::kMicrosecond);

}  // namespace
