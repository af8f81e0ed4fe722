// HostBridge: the game's one door to the platform host (a runtime module). Outbound: static
// fields and methods of host classes, and methods of host objects, by name and JNI type. Inbound:
// the host's messages to named game objects, queued from any thread and handled on the main loop
// at the start of the next frame, through each receiver's fixed table of message names.
//
// What the host sends is outside data: names and arguments longer than the bounds below are
// refused, the queue holds a bounded number of messages, and every host-sent text is cut and its
// control characters escaped before it reaches the log.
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
    // A handler gets the message's argument (empty when the host sent none).
    using Handler = std::function<void(const std::string& argument)>;
    using DispatchTable = std::unordered_map<std::string, Handler>;

    // Longer than any receiver or message name the game knows.
    static constexpr size_t kMaxNameLength = 64;
    static constexpr size_t kMaxArgumentLength = 4096;
    // Far more than a frame's worth of advert callbacks; a host that sends more is flooding.
    static constexpr size_t kMaxQueuedMessages = 256;
    // How much of a host-sent text a log line shows.
    static constexpr size_t kLoggedLength = 80;

    // JNI types the game's calls use most.
    static constexpr const char* kText = "Ljava/lang/String;";
    static constexpr const char* kFlag = "Z";
    static constexpr const char* kNoArguments = "()V";

    ~HostBridge() override;

    // The current runtime's bridge.
    static HostBridge& Current();

    // Installs the host (null: no host, every call yields nothing).
    void SetHost(std::shared_ptr<Host> host);
    Host* host() const { return host_.get(); }

    // Main loop only. Without a host, or where the host lacks the name, these give an empty value.
    HostValue GetStatic(const std::string& className, const std::string& field, const std::string& type);
    std::string GetStaticString(const std::string& className, const std::string& field);
    bool GetStaticBool(const std::string& className, const std::string& field);
    HostValue CallStatic(const std::string& className, const std::string& method, const std::string& signature,
                         const HostArgs& args = {});
    // The host object a static field or method gives, if it gives one.
    std::optional<HostObject> GetStaticObject(const std::string& className, const std::string& field,
                                              const std::string& type);
    std::optional<HostObject> CallStaticObject(const std::string& className, const std::string& method,
                                               const std::string& signature, const HostArgs& args = {});
    HostValue Get(const HostObject& object, const std::string& field, const std::string& type);
    HostValue Call(const HostObject& object, const std::string& method, const std::string& signature,
                   const HostArgs& args = {});
    std::optional<HostObject> CallObject(const HostObject& object, const std::string& method,
                                         const std::string& signature, const HostArgs& args = {});
    // Lets go of an object the host handed out. Safe without a host.
    void Release(const HostObject& object);
    // Releases a kept handle through the current runtime's bridge, if both are still there, and
    // empties it: for components letting go of their host objects as they are destroyed.
    static void Drop(std::optional<HostObject>& object);

    // The receiver named `objectName` handles exactly the messages of `table`, while `owner` lives.
    void SetReceiver(const std::string& objectName, Object& owner, DispatchTable table);
    void ClearReceiver(const std::string& objectName);

    // Any thread: queues a message for the next frame. False when it was refused (a name or the
    // argument too long, or the queue full); refusals are counted and logged at the next frame.
    bool PostMessage(const std::string& objectName, const std::string& message, const std::string& argument = {});
    size_t PendingMessages() const;
    // Handles every message queued before this call (the frame loop calls it at frame start).
    void DispatchQueued();

    // A host-sent text as a log line may show it: cut to `limit` characters, control characters
    // and other non-printing bytes escaped.
    static std::string Printable(const std::string& text, size_t limit = kLoggedLength);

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
        std::string argument;
    };
    // What was refused since the last frame, and the first of it, for the log.
    struct Refused {
        size_t tooLong = 0;
        size_t queueFull = 0;
        std::string firstTooLong;
    };

    std::shared_ptr<Host> host_;
    std::unordered_map<std::string, Receiver> receivers_;
    mutable std::mutex mutex_;
    std::vector<Message> queue_;
    Refused refused_;
};

}  // namespace engine
