#include "engine/host/Host.h"

#include "engine/host/HostBridge.h"

namespace engine {

bool Host::Post(const std::string& objectName, const std::string& message, const std::string& argument) {
    std::lock_guard lock(attachMutex_);
    return bridge_ && bridge_->PostMessage(objectName, message, argument);
}

}  // namespace engine
