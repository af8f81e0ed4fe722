// A headless runtime with a scene, an in-memory preferences store and an audio system, stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "game/flow/ABSettings.h"
#include "game/flow/GameController.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/Vibration.h"
#include "game/presentation/WorldSounds.h"

// Tests derive from this to get a fresh scene each time. Static game state is set to known values
// here because it would otherwise carry over from the previous test.
class PresentationFixture : public ::testing::Test {
protected:
    explicit PresentationFixture(engine::AudioBackendKind audio = engine::AudioBackendKind::Null)
        : audio_(std::make_unique<engine::AudioSystem>(audio)) {
        store_ = engine::PrefsStore::OpenInMemory();
        // Prefs gets a plain pointer while store_ keeps ownership, so the binding is made before
        // any component can read it and removed before the store goes.
        engine::Prefs::Bind(store_.get());
        runtime_ = std::make_unique<engine::Runtime>();
        runtime_->Module<engine::TweenManager>();
        scene_ = &runtime_->scenes().CreateScene("Test");
        game::SoundManager::IsListenSound = true;
        game::WorldSounds::isBaseSound = 0;
        game::Vibration::Enable = false;
        // The scene's cohort flags, as an island authors them: sound and vibration on.
        engine::Runtime::BuildScope scope;
        settings_ = &scene_->CreateObject("GameSettings").AddComponent<game::ABSettings>();
        settings_->isSound = true;
    }
    ~PresentationFixture() override {
        // The runtime goes first, while preferences are still bound and the audio system still
        // exists, so components being torn down can use both.
        runtime_.reset();
        engine::Prefs::Bind(nullptr);
    }
    game::ABSettings& cohort() { return *settings_; }
    // A level controller that reports the miner underground.
    void MinerUnderground() {
        engine::Runtime::BuildScope scope;
        scene_->CreateObject("GameController").AddComponent<game::GameController>().currentGameType =
            game::GameType::Mine;
    }
    // Rounds up to whole ticks: 0.1 s gives 5, 0.25 s gives 13. The 1e-5 margin keeps float error
    // in the running sum from adding an extra tick. Audio is updated after the tick, so it sees
    // that tick's changes.
    void Step(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - 1e-5f; t += dt) {
            runtime_->Tick(dt);
            audio_->Update(dt);
        }
    }
    engine::AudioSystem& audio() { return *audio_; }
    engine::Scene& scene() { return *scene_; }

    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::PrefsStore> store_;
    std::unique_ptr<engine::Runtime> runtime_;
    // This and settings_ point at objects the runtime owns, so neither may be used after runtime_
    // is reset.
    engine::Scene* scene_ = nullptr;
    game::ABSettings* settings_ = nullptr;
};
