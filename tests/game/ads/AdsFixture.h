// A headless runtime with an in-memory store, a manual clock, the scripted host on the bridge,
// recording analytics sinks, and two level scenes that hold an ad facade.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/host/HostBridge.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/ads/AdController.h"
#include "game/analytics/AdjustConstants.h"
#include "game/analytics/AdjustWrapper.h"
#include "game/analytics/RecordingSink.h"
#include "game/analytics/UMenEvent.h"
#include "game/flow/ABSettings.h"
#include "game/flow/GameContent.h"
#include "game/flow/SaveDataManager.h"
#include "platform/desktop/host/ScriptedHost.h"

namespace adstest {

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        store = engine::PrefsStore::OpenInMemory();
        engine::Prefs::Bind(store.get());
        game::SaveDataManager::ResetCaches();
        game::GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
        game::AdjustConstants::Reset();
        clock = std::make_shared<engine::ManualClock>(engine::DateTime{2026, 3, 10, 9, 0, 0, 0});
        engine::WallClock::Install(clock);
        sink = std::make_shared<game::RecordingSink>();
        game::UMenEvent::SetSink(sink);
        game::AdjustWrapper::SetSink(sink);
        host = std::make_shared<platform::ScriptedHost>(platform::AdvertEnd::Complete);
        rt.Module<engine::HostBridge>().SetHost(host);
        game::AdController::RewardsRequested = game::AdController::RewardsPaid = 0;
        for (int index : {1, 2})
            rt.scenes().RegisterScene(index, "Level_" + std::to_string(index), [](engine::Scene& s) {
                s.CreateObject("ABSettings").AddComponent<game::ABSettings>();
                s.CreateObject("AdController").AddComponent<game::AdController>();
            });
    }
    void TearDown() override {
        rt.Quit();
        game::UMenEvent::SetSink(nullptr);
        game::AdjustWrapper::Reset();
        game::SaveDataManager::ResetCaches();
        engine::Prefs::Bind(nullptr);
        engine::WallClock::Install(std::make_shared<engine::SystemClock>());
    }
    void StartLevel(int index = 1) {
        rt.scenes().LoadSceneNow(index);
        Tick(2);
    }
    void Tick(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(dt);
            rt.Tick(dt);
        }
    }
    engine::HostBridge& bridge() { return rt.Module<engine::HostBridge>(); }

    engine::Runtime rt;
    std::unique_ptr<engine::PrefsStore> store;
    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<game::RecordingSink> sink;
    std::shared_ptr<platform::ScriptedHost> host;
};

}  // namespace adstest
