// Host: the platform host behind the HostBridge (the phone's host layer, or a stand-in on
// desktop and in tests). The bridge owns it and calls it on the main loop only; a host answers
// with messages through the bridge, from any thread.
#pragma once

#include <string>

#include "engine/host/HostValue.h"

namespace engine {

class HostBridge;

class Host {
public:
    virtual ~Host() = default;
    // A class, field or method the host lacks yields an empty value.
    virtual HostValue GetStatic(const std::string& className, const std::string& field) = 0;
    virtual HostValue CallStatic(const std::string& className, const std::string& method, const HostArgs& args) = 0;
    virtual HostValue Get(const HostObject& object, const std::string& field) = 0;
    virtual HostValue Call(const HostObject& object, const std::string& method, const HostArgs& args) = 0;

    // The bridge that carries this host's messages; set when the host is installed, cleared before it goes.
    void Attach(HostBridge* bridge) { bridge_ = bridge; }

protected:
    HostBridge* bridge() const { return bridge_; }

private:
    HostBridge* bridge_ = nullptr;
};

}  // namespace engine
