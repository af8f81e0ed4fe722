// StandInMediationSdk: the desktop and test stand-in for the ad-mediation SDK. Every load is
// answered from a worker thread after a delay, successfully unless a script says otherwise, the
// way the real SDK calls back off the main loop. Owned by AdvMsg; any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "game/ads/IMediationSdk.h"

namespace platform {

class StandInMediationSdk : public game::IMediationSdk {
public:
    struct LoadOutcome {
        bool succeed = true;
        double delaySeconds = 0.05;
    };

    StandInMediationSdk();
    ~StandInMediationSdk() override;

    // Every load answered at once on the caller's thread, whatever its delay: a run that repeats
    // from its seed and inputs (headless, or stepped by a fixed frame time) has its adverts ready on
    // the same frame whatever the machine's speed, as its saves are.
    void AnswerInStep() { inStep_ = true; }

    // The next loads of a placement take these outcomes in order; then `defaultOutcome`.
    void Script(const std::string& placement, std::vector<LoadOutcome> outcomes);
    LoadOutcome defaultOutcome;

    void SetListener(game::AdvKind kind, std::shared_ptr<game::IMediationListener> listener) override;
    void Load(game::AdvKind kind, const std::string& placement,
              const std::map<std::string, std::string>& extras) override;
    bool IsReady(const std::string& placement) const override;
    void Consume(const std::string& placement) override;
    void Shutdown() override;

    // What was asked, for tests.
    int LoadCount(const std::string& placement) const;
    std::map<std::string, std::string> LastExtras(const std::string& placement) const;

private:
    struct Pending {
        std::chrono::steady_clock::time_point due;
        game::AdvKind kind;
        std::string placement;
        bool succeed;
    };
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<game::AdvKind, std::shared_ptr<game::IMediationListener>> listeners_;
    std::map<std::string, std::deque<LoadOutcome>> scripts_;
    std::deque<Pending> pending_;
    std::set<std::string> ready_;
    std::map<std::string, int> loads_;
    std::map<std::string, std::map<std::string, std::string>> extras_;
    bool stop_ = false;
    bool inStep_ = false;
    std::thread worker_;
};

}  // namespace platform
