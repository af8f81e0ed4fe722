#include "platform/desktop/host/StandInMediationSdk.h"

#include <algorithm>

namespace platform {

StandInMediationSdk::StandInMediationSdk() : worker_([this] { Run(); }) {}

StandInMediationSdk::~StandInMediationSdk() { Shutdown(); }

void StandInMediationSdk::Script(const std::string& placement, std::vector<LoadOutcome> outcomes) {
    std::lock_guard lock(mutex_);
    auto& q = scripts_[placement];
    for (auto& o : outcomes) q.push_back(o);
}

void StandInMediationSdk::SetListener(game::AdvKind kind, std::shared_ptr<game::IMediationListener> listener) {
    std::lock_guard lock(mutex_);
    listeners_[kind] = std::move(listener);
}

void StandInMediationSdk::Load(game::AdvKind kind, const std::string& placement,
                               const std::map<std::string, std::string>& extras) {
    std::unique_lock lock(mutex_);
    if (stop_) return;
    LoadOutcome outcome = defaultOutcome;
    auto& q = scripts_[placement];
    if (!q.empty()) {
        outcome = q.front();
        q.pop_front();
    }
    ++loads_[placement];
    extras_[placement] = extras;
    if (inStep_) {
        if (outcome.succeed) ready_.insert(placement);
        std::shared_ptr<game::IMediationListener> listener = listeners_[kind];
        lock.unlock();
        if (listener) {
            if (outcome.succeed) listener->OnLoaded(placement);
            else listener->OnLoadFailed(placement, "no fill");
        }
        return;
    }
    const auto due = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                            std::chrono::duration<double>(outcome.delaySeconds));
    pending_.push_back({due, kind, placement, outcome.succeed});
    wake_.notify_all();
}

bool StandInMediationSdk::IsReady(const std::string& placement) const {
    std::lock_guard lock(mutex_);
    return ready_.count(placement) > 0;
}

void StandInMediationSdk::Consume(const std::string& placement) {
    std::lock_guard lock(mutex_);
    ready_.erase(placement);
}

int StandInMediationSdk::LoadCount(const std::string& placement) const {
    std::lock_guard lock(mutex_);
    auto it = loads_.find(placement);
    return it == loads_.end() ? 0 : it->second;
}

std::map<std::string, std::string> StandInMediationSdk::LastExtras(const std::string& placement) const {
    std::lock_guard lock(mutex_);
    auto it = extras_.find(placement);
    return it == extras_.end() ? std::map<std::string, std::string>{} : it->second;
}

void StandInMediationSdk::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (stop_ && !worker_.joinable()) return;
        stop_ = true;
        wake_.notify_all();
    }
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

void StandInMediationSdk::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (pending_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto next = std::min_element(pending_.begin(), pending_.end(),
                                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
        if (std::chrono::steady_clock::now() < next->due) {
            wake_.wait_until(lock, next->due);
            continue;
        }
        const Pending p = *next;
        pending_.erase(next);
        if (p.succeed) ready_.insert(p.placement);
        std::shared_ptr<game::IMediationListener> listener = listeners_[p.kind];
        // The listener is called outside the lock, off the main loop, as the real SDK does.
        lock.unlock();
        if (listener) {
            if (p.succeed) listener->OnLoaded(p.placement);
            else listener->OnLoadFailed(p.placement, "no fill");
        }
        lock.lock();
    }
}

}  // namespace platform
