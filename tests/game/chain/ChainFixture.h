// Whole islands as the game builds them (the app's scene catalog, real physics, tweens and UI),
// headless, on a store in a temporary folder and a manual clock, stepped frame by frame. A
// "restart" drops the runtime and the store's caches and opens the same folder again.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/SceneCatalog.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdController.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelSpawner.h"
#include "game/flow/SaveDataManager.h"
#include "game/level/IslandParts.h"

class ChainFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("deepisle_chain_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        clock = std::make_shared<engine::ManualClock>();
        engine::WallClock::Install(clock);
        ResetStatics();
        OpenStore();
        StartRuntime();
    }
    void TearDown() override {
        runtime.reset();
        engine::Prefs::Bind(nullptr);
        store.reset();
        game::SaveDataManager::ResetCaches();
        game::IslandParts::Clear();
        game::EventManager::ClearAllActions();
        engine::Input::SetCurrent(nullptr);
        engine::WallClock::Install(std::make_shared<engine::SystemClock>());
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static void ResetStatics() {
        game::LevelSpawner::twoLastLevelIndexes = {0, 0};
        game::GameController::GameFloorLevel = game::GameController::GameBalonLevel = 0;
        game::GameController::GamePickLevel = game::GameController::CountFloor = 0;
        game::GameController::LevelIdleIncoming = 0;
        game::GameController::IdleOpen = false;
        game::AdController::IsNextLevelLoad = false;
        game::EventManager::ClearAllActions();
    }
    void OpenStore() {
        std::string error;
        store = engine::PrefsStore::Open(dir, &error);
        ASSERT_TRUE(store) << error;
        // Stepped frame by frame as the app's headless runs are: saves answer in step.
        store->SetCommitsInStep(true);
        engine::Prefs::Bind(store.get());
        game::SaveDataManager::ResetCaches();
    }
    void StartRuntime() {
        runtime = std::make_unique<engine::Runtime>();
        runtime->Module<engine::TweenManager>();
        runtime->Module<engine::UiSystem>();
        runtime->Module<engine::RenderSystem>();
        engine::Input::SetCurrent(&input);
        deepisle::AppOptions options;
        options.contentDir = DEEPISLE_CONTENT_DIR;
        game::IslandParts::Clear();
        deepisle::RegisterScenes(runtime->scenes(), options);
    }
    // The app quits the way a player does (quit handlers save), then starts again on the same store.
    void Restart() {
        runtime->Quit();
        runtime.reset();
        engine::Prefs::Bind(nullptr);
        store.reset();
        ResetStatics();
        OpenStore();
        StartRuntime();
    }
    // Starts the app at the loader and lets it hand over to the island.
    void LaunchGame(int frames = 240) {
        runtime->scenes().LoadSceneNow(0);
        Tick(frames);
    }
    // Island 1 from the loader, past its "Tap to start".
    void StartIslandOne() {
        LaunchGame();
        ASSERT_EQ(ActiveScene(), "Level_1");
        Tap();
        Tick(60);
    }
    // The passage goes once the dock's advert is over: here, with no host to answer, a second after
    // the press.
    void AwaitDockAdvert() {
        for (int i = 0; i < 180; ++i) {
            const game::AdController* ads = game::AdController::Instance();
            if (!ads || !ads->DockAdvertWaiting()) return;
            Tick(1);
        }
    }
    // One frame as the app steps it: the UI sees the pointer, the runtime ticks, the presses are spent.
    void Tick(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(dt);
            engine::UiSystem& ui = runtime->Module<engine::UiSystem>();
            ui.SetScreenSize(glm::vec2(input.ScreenSize()));
            ui.SetPointer(
                {input.PointerPosition(), input.PointerPressed(), input.PointerHeld(), input.PointerReleased()});
            runtime->Tick(dt);
            input.BeginFrame();
        }
    }
    // A press at `at` (pixels from the bottom left) on one frame and its release on the next.
    // With quick, both land in one frame (a fast finger, a scripted tap).
    void Tap(glm::vec2 at = {640, 360}, bool quick = false) {
        input.InjectPointer(true, at);
        if (quick) {
            input.InjectPointer(false, at);
            Tick(1);
            return;
        }
        Tick(1);
        input.InjectPointer(false, at);
        Tick(1);
    }
    std::string ActiveScene() const {
        engine::Scene* s = runtime->scenes().GetActiveScene();
        return s ? s->name() : "";
    }

    std::filesystem::path dir;
    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::PrefsStore> store;
    std::unique_ptr<engine::Runtime> runtime;
    engine::Input input;
};
