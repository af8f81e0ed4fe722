// INetworkTask: one queued task of an HttpLayer (a GET, a POST or a download). The layer owns it
// from the request until it has called back; it runs as a timed routine on the main loop.
#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "game/net/NetworkTypes.h"

namespace game {

class HttpErr;
class HttpForm;

class INetworkTask {
public:
    virtual ~INetworkTask() = default;
    virtual NetworkTaskType GetTaskType() const = 0;
    virtual const std::string& GetUrl() const = 0;
    virtual const HttpForm* GetFormData() const = 0;
    // Sends the request and watches it frame by frame until it has called back.
    virtual engine::Routine Run(HttpErr& httpErr) = 0;
};

}  // namespace game
