// HostBridge: the game's one door to the platform host (a runtime module). Outbound: static
// fields and methods of host classes, and methods of host objects, by name. Inbound: the host's
// messages to named game objects, queued from any thread and handled on the main loop at the
// start of the next frame, through each receiver's fixed table of message names.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/host/Host.h"

namespace engine {

class HostBridge : public RuntimeModule {
public:
    using Handler = std::function<void()>;
    using DispatchTable = std::unordered_map<std::string, Handler>;

    ~HostBridge() override;

    // The current runtime's bridge.
    static HostBridge& Current();

    // Installs the host (null: no host, every call yields nothing).
    void SetHost(std::shared_ptr<Host> host);
    Host* host() const { return host_.get(); }

    // Main loop only. Without a host, or where the host lacks the name, these give an empty value.
    HostValue GetStatic(const std::string& className, const std::string& field);
    std::string GetStaticString(const std::string& className, const std::string& field);
    bool GetStaticBool(const std::string& className, const std::string& field);
    HostValue CallStatic(const std::string& className, const std::string& method, const HostArgs& args = {});
    // The host object a static field or method gives, if it gives one.
    std::optional<HostObject> GetStaticObject(const std::string& className, const std::string& field);
    std::optional<HostObject> CallStaticObject(const std::string& className, const std::string& method);
    HostValue Get(const HostObject& object, const std::string& field);
    HostValue Call(const HostObject& object, const std::string& method, const HostArgs& args = {});

    // The receiver named `objectName` handles exactly the messages of `table`, while `owner` lives.
    void SetReceiver(const std::string& objectName, Object& owner, DispatchTable table);
    void ClearReceiver(const std::string& objectName);

    // Any thread: queues a message for the next frame.
    void PostMessage(const std::string& objectName, const std::string& message);
    size_t PendingMessages() const;
    // Handles every message queued before this call (the frame loop calls it at frame start).
    void DispatchQueued();

    int Order() const override { return -100; }
    void BeginFrame() override { DispatchQueued(); }

private:
    struct Receiver {
        Ref<Object> owner;
        DispatchTable table;
    };
    struct Message {
        std::string objectName;
        std::string message;
    };

    std::shared_ptr<Host> host_;
    std::unordered_map<std::string, Receiver> receivers_;
    mutable std::mutex mutex_;
    std::vector<Message> queue_;
};

}  // namespace engine
