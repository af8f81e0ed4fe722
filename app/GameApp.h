// GameApp: one run of the game, windowed or headless. Owns the runtime, the store and the clock,
// steps frames, and ends every run through the same quit path (quit handlers save).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/ContentCheck.h"

namespace engine {
class AudioSystem;
class Localization;
class Runtime;
class PrefsStore;
class ManualClock;
class AppDirs;
class Platform;
}  // namespace engine

namespace deepisle {

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The whole run; returns the process exit code.
    int Run();

    // The one-line summary printed by --report.
    nlohmann::ordered_json Report() const;

    // Window runs: called at the top of every loop turn, before the events are pumped, so a test can
    // queue system events (fingers, keys, the app's lifecycle) exactly as the platform would.
    void SetFrameHook(std::function<void(int64_t frame)> hook) { frameHook_ = std::move(hook); }
    // Window runs at a fixed frame time: the frames drawn (by default every one, or a screenshot
    // run's last two). A test that looks at a few frames has the others stepped alike but not drawn.
    void SetDrawnFrames(std::function<bool(int64_t frame)> drawn) { drawnFrames_ = std::move(drawn); }

private:
    bool Prepare();
    // The content check failed: one stderr line, and the error screen when a window can open.
    int StopForContent();
    void PrepareServices(const engine::AppDirs& dirs);
    int RunHeadless();
    int RunWindow();
    void StepFrame(float dt);
    void Finish();

    AppOptions options_;
    std::unique_ptr<engine::Platform> platform_;
    std::function<void(int64_t frame)> frameHook_;
    std::function<bool(int64_t frame)> drawnFrames_;
    std::unique_ptr<engine::Localization> localization_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::PrefsStore> store_;
    std::shared_ptr<engine::ManualClock> manualClock_;
    std::string finalDigest_;
    std::string finalScene_;
    int64_t finalFrames_ = 0;
    double finalGameTime_ = 0;
    int exitCode_ = 1;
    std::optional<ContentError> contentError_;
    nlohmann::ordered_json gameState_ = nlohmann::ordered_json::object();
};

}  // namespace deepisle
