/*
 * Chains tasks one after another: now holds the running task and doubles as the busy mark, and the
 * end of each routine starts the next from the queue.
 */
#include "game/net/HttpLayer.h"

#include "game/flow/MainThreadCallTools.h"

namespace game {

void HttpLayer::StartQueueTask(std::vector<std::shared_ptr<INetworkTask>> tasks) {
    for (auto& t : tasks)
        if (t) networkTask.push_back(std::move(t));
    if (!now) DoNext();
}

bool HttpLayer::ContainsUrl(const std::string& url) const {
    if (now && now->GetUrl() == url) return true;
    for (const auto& t : networkTask)
        if (t->GetUrl() == url) return true;
    return false;
}

bool HttpLayer::IsBusy(const std::string& url) {
    if (!ContainsUrl(url)) return false;
    httpErr.Hint("网络繁忙");
    return true;
}

void HttpLayer::DoNext() {
    if (networkTask.empty()) return;
    now = std::move(networkTask.front());
    networkTask.pop_front();
    std::shared_ptr<INetworkTask> task = now;
    MainThreadCallTools::Instance()->StartCoroutine([this, task] { return RunNow(task); });
}

engine::Routine HttpLayer::RunNow(std::shared_ptr<INetworkTask> task) {
    co_await task->Run(httpErr);
    // Cleared only after Run has ended, so a task queued from a callback waits its turn. With
    // nothing queued, now stays empty and StartQueueTask starts at once.
    if (now == task) now.reset();
    DoNext();
}

}  // namespace game
