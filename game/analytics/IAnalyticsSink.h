// IAnalyticsSink: where the analytics SDK's named events and app lifecycle reports go
// (UMenEvent and the lifecycle reporter send to it). Called on the main loop.
#pragma once

#include <string>

namespace game {

class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    virtual void SendEvent(const std::string& eventId) = 0;
    // "pause", "resume" or "quit".
    virtual void Lifecycle(const std::string& what) = 0;
};

}  // namespace game
