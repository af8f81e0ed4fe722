// A headless runtime with an in-memory store for the network tests, stepping frames until a
// condition holds (real servers answer in their own time, so each frame also waits a little).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/web/Reachability.h"
#include "engine/web/SealKey.h"

namespace nettest {

// Made-up identity numbers with valid check digits, one under age and one adult.
constexpr const char* kMinor = "110105201506010016";  // born 2015-06-01
constexpr const char* kAdult = "110105199001010010";  // born 1990-01-01

class NetRuntime {
public:
    NetRuntime() {
        store = engine::PrefsStore::OpenInMemory();
        engine::Prefs::Bind(store.get());
        engine::Reachability::SetMode(engine::ReachabilityMode::Online);
        engine::SealKey::Install(std::string(engine::SealKey::kKeyBytes * 2, 'a'));
    }
    ~NetRuntime() {
        engine::Reachability::SetMode(engine::ReachabilityMode::System);
        engine::SealKey::Clear();
        engine::Prefs::Bind(nullptr);
    }
    // Steps frames of `dt` game seconds until `done` holds; false if it never did within the limit.
    bool StepUntil(const std::function<bool()>& done, float dt = 1.0f / 60.0f, double maxRealSeconds = 8) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxRealSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            rt.Tick(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void Steps(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) rt.Tick(dt);
    }

    engine::LogCapture log;
    engine::Runtime rt;
    std::unique_ptr<engine::PrefsStore> store;
};

}  // namespace nettest
