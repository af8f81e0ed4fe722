// HttpLayer: a first-in-first-out queue of network tasks that runs one task at a time; the next is
// sent only after the running one has called back. Owned by NetworkManage; main loop only.
#pragma once

#include <deque>

#include "game/net/HttpErr.h"
#include "game/net/IHttpLayer.h"

namespace game {

class HttpLayer : public IHttpLayer {
public:
    void StartQueueTask(std::vector<std::shared_ptr<INetworkTask>> tasks) override;
    size_t QueueTaskCount() const override { return networkTask.size(); }
    bool ContainsUrl(const std::string& url) const override;
    bool IsBusy(const std::string& url) override;
    bool IsRunning() const { return now != nullptr; }

    std::deque<std::shared_ptr<INetworkTask>> networkTask;
    HttpErr httpErr;
    std::shared_ptr<INetworkTask> now;

private:
    void DoNext();
    engine::Routine RunNow(std::shared_ptr<INetworkTask> task);
};

}  // namespace game
