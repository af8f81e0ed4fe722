// IHttpLayer: one sequential queue of network tasks (see HttpLayer).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/net/INetworkTask.h"

namespace game {

class IHttpLayer {
public:
    virtual ~IHttpLayer() = default;
    virtual void StartQueueTask(std::vector<std::shared_ptr<INetworkTask>> tasks) = 0;
    virtual size_t QueueTaskCount() const = 0;
    virtual bool ContainsUrl(const std::string& url) const = 0;
    virtual bool IsBusy(const std::string& url) = 0;
};

}  // namespace game
