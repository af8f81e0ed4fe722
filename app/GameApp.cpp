#include "app/GameApp.h"

#include <atomic>
#include <csignal>
#include <iostream>

#include <fmt/format.h>

#include "app/AppLifecycle.h"
#include "app/Bot.h"
#include "app/BotAdverts.h"
#include "app/BotVoyage.h"
#include "app/ContentErrorScreen.h"
#include "app/HostSetup.h"
#include "app/InputDriver.h"
#include "app/PauseMenu.h"
#include "app/RealNameFiller.h"
#include "app/RunReport.h"
#include "app/SceneCatalog.h"
#include "engine/app/AppDirs.h"
#include "engine/app/FramePacer.h"
#include "engine/app/Platform.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/StateDigest.h"
#include "engine/core/WallClock.h"
#include "engine/input/Key.h"
#include "engine/locale/Localization.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/Reachability.h"
#include "engine/web/SealKey.h"
#include "game/ads/AdvMsg.h"
#include "game/flow/GameContent.h"
#include "game/flow/StoreKeys.h"
#include "game/net/AntiAddictionBehaviour.h"
#include "game/net/DownLoadBase.h"
#include "game/net/ServicesSettings.h"
#include "game/presentation/GameFonts.h"
#include "game/presentation/LanguageSetting.h"
#include "platform/desktop/host/SdlUrlOpener.h"
#if defined(__ANDROID__)
#include "platform/android/AndroidPlatform.h"
#else
#include "platform/desktop/DesktopPlatform.h"
#endif

namespace deepisle {
namespace {

std::atomic<bool> g_stopSignal{false};

void OnStopSignal(int) { g_stopSignal = true; }

// The one place the build's platform is chosen.
std::unique_ptr<engine::Platform> ThisPlatform() {
#if defined(__ANDROID__)
    return std::make_unique<platform::AndroidPlatform>();
#else
    return std::make_unique<platform::DesktopPlatform>();
#endif
}

// A store that cannot open on a nearly full disk reports some I/O error of its own; the player
// needs to hear that space is what is missing.
constexpr std::uintmax_t kLowSpaceBytes = 1u << 20;

std::string StoreProblem(const std::filesystem::path& dir, const std::string& error) {
    std::error_code ec;
    const std::filesystem::space_info space = std::filesystem::space(dir, ec);
    if (!ec && space.available < kLowSpaceBytes)
        return fmt::format("no space left for the saves in {} ({} KB free); free some space and start again",
                           dir.string(), space.available / 1024);
    return error;
}

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)), platform_(ThisPlatform()) {
    // Content and settings are read the platform's way from the first file on.
    engine::FileReader::Install(platform_->Files());
    options_.contentDir = platform_->ContentDir(options_.contentDir).string();
}

GameApp::~GameApp() {
    UninstallHost();
    engine::Prefs::Bind(nullptr);
    if (manualClock_) engine::WallClock::Install(nullptr);
    engine::FileReader::Install(nullptr);
}

bool GameApp::Prepare() {
    engine::LogLevel level = engine::LogLevel::Log;
    engine::Log::ParseLevel(options_.logLevel, level);
    engine::Log::SetLevel(level);

    // Content first: a run on damaged content stops here, before a store exists to write to.
    if (auto problem = CheckContent(options_.contentDir)) {
        contentError_ = std::move(problem);
        exitCode_ = kContentErrorExit;
        return false;
    }

    const engine::AppDirs dirs = engine::AppDirs::Resolve(options_.dataDir, platform_->PrivateFolders());
    std::string error;
    if (!engine::AppDirs::Ensure(dirs.dataDir, &error)) {
        std::cerr << "deepisle: cannot use the data directory: " << StoreProblem(dirs.dataDir, error) << "\n";
        return false;
    }
    // Every line of the run goes to the data folder's log; the console shows what --log-level asks.
    std::string logError;
    if (!engine::Log::OpenFile(dirs.dataDir / "deepisle.log", 4u << 20, 3, &logError))
        engine::Log::Warning("deepisle: no log file in {} ({})", dirs.dataDir.string(), logError);
    store_ = engine::PrefsStore::Open(dirs.dataDir, &error);
    if (!store_) {
        std::cerr << "deepisle: cannot open the save store: " << StoreProblem(dirs.dataDir, error) << "\n";
        return false;
    }
    // Whose game this is: a second person on the same account sees at once which saves a run uses.
    engine::Log::Notice(fmt::format("deepisle: playing the saves in {} (log: {})",
                                    (dirs.dataDir / engine::PrefsStore::kFileName).string(),
                                    (dirs.dataDir / "deepisle.log").string()));
    engine::Prefs::Bind(store_.get());
    // A run stepped by a fixed frame time repeats only if every save is answered on the same frame
    // whatever the disk's speed; a player's run never waits for the disk.
    store_->SetCommitsInStep(options_.headless || options_.fixedFrameTime);

    if ((options_.headless || options_.fixedFrameTime) && !engine::WallClock::Installed()) {
        // Headless runs, and window runs at a fixed frame time, read a clock that moves only with
        // their frames, so they repeat exactly; its start comes from the seed, so seeds see different
        // chest spots and templates (a clock the embedder installed, a test's, stays in charge).
        manualClock_ = std::make_shared<engine::ManualClock>(engine::ManualClock::SeededStart(options_.seed));
        engine::WallClock::Install(manualClock_);
    }
    engine::Random::InitState(options_.seed);

    localization_ = std::make_unique<engine::Localization>();
    localization_->LoadDirectory(std::filesystem::path(options_.contentDir) / "locale");
    game::LanguageSetting::Apply();

    runtime_ = std::make_unique<engine::Runtime>();
    // Modules the game reaches first in the middle of a frame are made up front.
    runtime_->Module<engine::TweenManager>();
    engine::UiSystem& ui = runtime_->Module<engine::UiSystem>();
    ui.SetFontSettings(game::GameFonts::Settings(options_.contentDir));
    runtime_->Module<engine::RenderSystem>();
    InputDriver& input = runtime_->Module<InputDriver>();
    if (!options_.inputScript.empty()) {
        auto script = engine::InputScript::Load(options_.inputScript, &error);
        if (!script) {
            std::cerr << "deepisle: " << error << "\n";
            exitCode_ = 2;
            return false;
        }
        input.SetScript(std::move(*script));
    }
    if (!options_.record.empty()) {
        const std::string header =
            fmt::format("deepisle --record: replay with --headless --seed {} --fps {}", options_.seed, options_.fps);
        if (!input.StartRecording(options_.record, header, &error)) {
            std::cerr << "deepisle: " << error << "\n";
            exitCode_ = 2;
            return false;
        }
    }
    if (options_.bot) {
        runtime_->Module<Bot>();
        // Sailing on is asked for: a plain bot run stays on its finished island.
        if (options_.untilIsland > 0) runtime_->Module<BotVoyage>().SetUntilIsland(options_.untilIsland);
        runtime_->Module<BotAdverts>().SetTapsVideos(!options_.ads.empty());
    }
    if (!InstallHost(*runtime_, options_, !options_.headless && platform_->DisplayAvailable(), dirs.dataDir)) {
        exitCode_ = 2;
        return false;
    }
    PrepareServices(dirs);
    RegisterScenes(runtime_->scenes(), options_);
    // The market's compliance check runs once, when the game starts.
    game::AntiAddictionBehaviour::Instance();
    // The mediation SDK's placements start loading with the run.
    game::AdvMsg::Instance()->InitAdv();
    return true;
}

void GameApp::PrepareServices(const engine::AppDirs& dirs) {
    game::ServicesSettings::Reset();
    game::ServicesSettings::Load(std::filesystem::path(options_.contentDir) / "settings" / "services.json");
    // The keys of a real channel live beside the player's settings, never in the content.
    const auto own = dirs.configDir / "services.json";
    if (std::filesystem::exists(own)) game::ServicesSettings::Load(own);
    game::DownLoadBase::dataDirectory = dirs.dataDir;
    // The key that seals the compliance record; without one a verification holds for this run only.
    std::string keyError;
    if (!engine::SealKey::Open(dirs.configDir / "seal.key", &keyError))
        engine::Log::Warning("deepisle: no sealing key ({}); the real-name verification is asked again at every start",
                             keyError);
    engine::Reachability::SetMode(engine::ReachabilityMode::System);
    if (!options_.services.empty()) {
        game::ServicesSettings::UseLocalServer(options_.services);
        // The local server is reached over loopback, whatever the device's own network.
        engine::Reachability::SetMode(engine::ReachabilityMode::Online);
    }
    if (options_.offline) engine::Reachability::SetMode(engine::ReachabilityMode::Offline);
    if (!options_.realName.empty()) runtime_->Module<RealNameFiller>().SetIdentity(options_.realName);
}

int GameApp::Run() {
    if (!Prepare()) return contentError_ ? StopForContent() : exitCode_;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    bool windowed = !options_.headless;
    if (windowed && !platform_->DisplayAvailable()) {
        engine::Log::Warning("No display found: running headless");
        windowed = false;
    }
    const int code = windowed ? RunWindow() : RunHeadless();
    Finish();  // headless runs (and a window that failed to open) end here
    if (options_.report) std::cout << Report().dump() << std::endl;
    return code;
}

int GameApp::StopForContent() {
    std::cerr << contentError_->Line() << std::endl;
    if (options_.headless || !platform_->DisplayAvailable()) return kContentErrorExit;
    for (const std::string& problem : contentError_->details)
        engine::Log::Error("Content {}: {}", contentError_->file, problem);
    return ContentErrorScreen::Show(options_, *contentError_, *platform_);
}

void GameApp::StepFrame(float dt) {
    if (manualClock_) manualClock_->Advance(dt);
    InputDriver& driver = runtime_->Module<InputDriver>();
    engine::Input& input = driver.input();
    engine::UiSystem& ui = runtime_->Module<engine::UiSystem>();
    const glm::ivec2 screen = input.ScreenSize();
    ui.SetScreenSize(glm::vec2(screen));
    runtime_->Tick(dt);  // the input driver hands the UI its pointer, scripted presses included
    if (audio_) audio_->Update(dt);
    input.BeginFrame();  // this frame's presses are now spent
}

int GameApp::RunHeadless() {
    audio_ = std::make_unique<engine::AudioSystem>(engine::AudioBackendKind::Null);
    if (!options_.screenshot.empty()) engine::Log::Warning("--screenshot needs a window; a headless run draws nothing");
    const float dt = static_cast<float>(1.0 / options_.fps);
    // Nothing is shown: no draw lists and no layout pass; taps and the game's reads of a rectangle
    // work out the geometry they need.
    runtime_->Module<engine::UiSystem>().SetDrawingEnabled(false);
    runtime_->Module<engine::UiSystem>().SetLayoutOnDemand(true);
    runtime_->scenes().LoadSceneNow(0);
    for (int64_t frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        if (g_stopSignal || runtime_->quitRequested) break;
        StepFrame(dt);
    }
    return 0;
}

int GameApp::RunWindow() {
    const std::unique_ptr<engine::Window> windowOwner = platform_->CreateWindow();
    engine::Window& window = *windowOwner;
    engine::WindowOptions windowOptions;
    // The size asked for, else the one the player left the window at, else the default.
    const int rememberedWidth = engine::Prefs::GetInt(game::StoreKeys::WindowWidth, 0);
    const int rememberedHeight = engine::Prefs::GetInt(game::StoreKeys::WindowHeight, 0);
    if (options_.windowWidth > 0 && options_.windowHeight > 0) {
        windowOptions.width = options_.windowWidth;
        windowOptions.height = options_.windowHeight;
    } else if (rememberedWidth >= 160 && rememberedHeight >= 160 && rememberedWidth <= 8192 &&
               rememberedHeight <= 8192) {
        windowOptions.width = rememberedWidth;
        windowOptions.height = rememberedHeight;
    }
    if (!window.Open(windowOptions)) {
        engine::Log::Warning("The window could not be opened: running headless");
        return RunHeadless();
    }
    audio_ = std::make_unique<engine::AudioSystem>(engine::AudioBackendKind::Device);
    // Pages (the privacy policy) open in the system browser only in the window build.
    engine::UrlOpener::Install(std::make_shared<platform::SdlUrlOpener>());
    engine::RenderSystem& render = runtime_->Module<engine::RenderSystem>();
    render.SetRenderer(std::make_unique<engine::GlRenderer>());
    engine::UiSystem& ui = runtime_->Module<engine::UiSystem>();
    ui.InitGl(window.NativeWindow(), window.GlContext());
    engine::Scene& survivors = runtime_->scenes().Survivors();
    PauseMenu& pause = survivors.CreateObject("PauseMenu").AddComponent<PauseMenu>();
    AppLifecycle lifecycle(*runtime_);

    engine::FramePacer pacer(runtime_->targetFrameRate);
    runtime_->scenes().LoadSceneNow(0);
    const float fixedDt = static_cast<float>(1.0 / options_.fps);
    float dt = options_.fixedFrameTime ? fixedDt : 1.0f / 60.0f;
    runtime_->Module<InputDriver>().input().SetFollowsFocus(!options_.fixedFrameTime);
    bool lastFrameReached = false;
    for (int64_t frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        if (frameHook_) frameHook_(frame);
        engine::Input& input = runtime_->Module<InputDriver>().input();
        const glm::ivec2 size = window.WindowSize();
        input.SetScreenSize(size.x, size.y);
        const glm::ivec2 drawable = window.DrawableSize();
        render.SetViewportSize(drawable.x, drawable.y);
        bool resumed = false;
        window.PumpEvents(
            [&](const engine::WindowEvent& e) {
                switch (e.type) {
                    case engine::WindowEventType::Quit: runtime_->quitRequested = true; break;
                    // A run at a fixed frame time repeats from its seed and inputs: the display's
                    // focus, which other windows take and give back at moments of the wall clock,
                    // is none of them (a phone's trip to the background still comes as its own event).
                    case engine::WindowEventType::FocusGained:
                        if (!options_.fixedFrameTime) runtime_->SendApplicationFocus(true);
                        break;
                    case engine::WindowEventType::FocusLost:
                        if (!options_.fixedFrameTime) runtime_->SendApplicationFocus(false);
                        break;
                    case engine::WindowEventType::Resized: break;
                    case engine::WindowEventType::WillEnterBackground: lifecycle.EnterBackground(); break;
                    case engine::WindowEventType::DidEnterForeground:
                        resumed = lifecycle.InBackground();
                        lifecycle.EnterForeground();
                        break;
                    case engine::WindowEventType::Terminating: lifecycle.Terminate(); break;
                    case engine::WindowEventType::LowMemory: lifecycle.LowMemory(audio_.get()); break;
                }
            },
            [&](const void* raw) {
                input.HandleSdlEvent(raw);
                ui.HandleSdlEvent(raw);
            });
        if (g_stopSignal || runtime_->quitRequested) break;
        if (lifecycle.InBackground()) {
            // Nothing is drawn or stepped until the system brings the game back.
            window.WaitEvent(100);
            continue;
        }
        if (resumed) {
            // The time away is neither play time nor a frame: the pacer starts a fresh schedule.
            pacer.EndFrame();
            dt = options_.fixedFrameTime ? fixedDt : 1.0f / 60.0f;
        }
        if (input.KeyDown(engine::Key::F11)) window.ToggleFullscreen();
        // The phone's back key, and Escape on a desktop keyboard.
        if (input.KeyDown(engine::Key::Escape) || input.KeyDown(engine::Key::Back)) pause.Back();
        // A screenshot run at a fixed frame time is looked at only at its end: the frames before are
        // stepped alike but not drawn, so tests of many screens stay quick.
        bool drawn = !(options_.fixedFrameTime && !options_.screenshot.empty() && options_.frames >= 0 &&
                       frame + 2 < options_.frames);
        if (options_.fixedFrameTime && drawnFrames_) drawn = drawnFrames_(frame);
        render.drawing = drawn;
        ui.SetDrawingEnabled(drawn);
        StepFrame(dt);
        const bool last = options_.frames >= 0 && frame + 1 == options_.frames;
        lastFrameReached = lastFrameReached || last;
        if (last && !options_.screenshot.empty() && !render.SaveScreenshot(options_.screenshot)) exitCode_ = 3;
        // A frame stepped by the fixed frame time and not drawn is neither shown nor held to the wall
        // clock: nobody sees it, and its game time is the same at any pace. The local services answer
        // in real time, so a run against them keeps the pace it would have on screen.
        if (!drawn && options_.fixedFrameTime && options_.services.empty()) continue;
        window.Swap();
        pacer.SetTargetFrameRate(runtime_->targetFrameRate);
        dt = static_cast<float>(pacer.EndFrame());
        if (dt <= 0) dt = 1.0f / 60.0f;
        if (options_.fixedFrameTime) dt = fixedDt;
    }
    if (!options_.screenshot.empty() && !lastFrameReached) {
        // The run quit before the frame the screenshot was asked of: no picture, and the exit says so.
        std::cerr << "deepisle: the run ended before its last frame; no screenshot was written\n";
        exitCode_ = 3;
    }
    if (!window.IsFullscreen()) {
        const glm::ivec2 last = window.WindowSize();
        engine::Prefs::SetInt(game::StoreKeys::WindowWidth, last.x);
        engine::Prefs::SetInt(game::StoreKeys::WindowHeight, last.y);
    }
    // The quit path runs while the window and its GL context still exist.
    ui.ShutdownGl();
    Finish();
    engine::UrlOpener::Install(nullptr);
    return exitCode_ == 3 ? 3 : 0;
}

void GameApp::Finish() {
    if (!runtime_) return;  // already finished
    // Capture the state before the quit path tears the scenes down.
    finalDigest_ = engine::StateDigest::Of(*runtime_).Hex();
    engine::Scene* active = runtime_->scenes().GetActiveScene();
    finalScene_ = active ? active->name() : "";
    finalFrames_ = runtime_->time().frameCount;
    finalGameTime_ = runtime_->time().time;
    gameState_ = GameStateReport();
    runtime_->Quit();
    // The scenes are gone; what remains of the engine goes before the window's context does.
    runtime_.reset();
}

nlohmann::ordered_json GameApp::Report() const {
    nlohmann::ordered_json r;
    r["frames"] = finalFrames_;
    r["gameTime"] = finalGameTime_;
    r["digest"] = finalDigest_;
    r["scene"] = finalScene_;
    for (auto it = gameState_.begin(); it != gameState_.end(); ++it) r[it.key()] = it.value();
    return r;
}

}  // namespace deepisle
