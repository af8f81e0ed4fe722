/*
 * Forwards named calls to an installed Host and delivers the host's messages back to registered
 * receivers. Outbound calls go straight through and give an empty HostValue when there is no host.
 * Inbound ones wait in queue_ until DispatchQueued runs at frame start. Only the queue is under
 * the mutex; host_ and receivers_ belong to the main loop.
 */
#include "engine/host/HostBridge.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

HostBridge::~HostBridge() {
    // The host is shared and may outlive the bridge, so its back pointer is cleared here.
    if (host_) host_->Attach(nullptr);
}

HostBridge& HostBridge::Current() { return Runtime::Current().Module<HostBridge>(); }

void HostBridge::SetHost(std::shared_ptr<Host> host) {
    // The old host is detached before the new one is attached, which also leaves the pointer set
    // when the same host is installed again.
    if (host_) host_->Attach(nullptr);
    host_ = std::move(host);
    if (host_) host_->Attach(this);
}

HostValue HostBridge::GetStatic(const std::string& className, const std::string& field) {
    return host_ ? host_->GetStatic(className, field) : HostValue{};
}

std::string HostBridge::GetStaticString(const std::string& className, const std::string& field) {
    return AsText(GetStatic(className, field));
}

bool HostBridge::GetStaticBool(const std::string& className, const std::string& field) {
    const HostValue v = GetStatic(className, field);
    // Only a real bool counts; an empty value or one of another type reads as false.
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    return false;
}

HostValue HostBridge::CallStatic(const std::string& className, const std::string& method, const HostArgs& args) {
    return host_ ? host_->CallStatic(className, method, args) : HostValue{};
}

namespace {
std::optional<HostObject> ObjectIn(const HostValue& v) {
    if (const auto* object = std::get_if<HostObject>(&v)) return *object;
    return std::nullopt;
}
}  // namespace

std::optional<HostObject> HostBridge::GetStaticObject(const std::string& className, const std::string& field) {
    return ObjectIn(GetStatic(className, field));
}

std::optional<HostObject> HostBridge::CallStaticObject(const std::string& className, const std::string& method) {
    return ObjectIn(CallStatic(className, method));
}

HostValue HostBridge::Get(const HostObject& object, const std::string& field) {
    return host_ ? host_->Get(object, field) : HostValue{};
}

HostValue HostBridge::Call(const HostObject& object, const std::string& method, const HostArgs& args) {
    return host_ ? host_->Call(object, method, args) : HostValue{};
}

void HostBridge::SetReceiver(const std::string& objectName, Object& owner, DispatchTable table) {
    // Replaces any earlier receiver of that name along with its whole table. Each handler must
    // hold a callable, since running an empty std::function throws.
    receivers_[objectName] = Receiver{Ref<Object>(owner), std::move(table)};
}

// Messages already queued for this name stay queued and are dropped with a warning at dispatch.
void HostBridge::ClearReceiver(const std::string& objectName) { receivers_.erase(objectName); }

void HostBridge::PostMessage(const std::string& objectName, const std::string& message) {
    std::lock_guard lock(mutex_);
    queue_.push_back({objectName, message});
}

size_t HostBridge::PendingMessages() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void HostBridge::DispatchQueued() {
    std::vector<Message> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short and frees it before handlers run, so a handler can call
        // PostMessage without deadlock.
        batch.swap(queue_);
    }
    // Messages a handler causes wait for the next frame, as the host's would.
    for (const Message& m : batch) {
        // Looked up anew for each message, so a receiver set or cleared by one handler already
        // counts for the next message in the batch.
        auto receiver = receivers_.find(m.objectName);
        if (receiver == receivers_.end() || !receiver->second.owner) {
            Log::Warning("HostBridge: no object \"{}\" receives host messages; \"{}\" dropped", m.objectName,
                         m.message);
            continue;
        }
        auto handler = receiver->second.table.find(m.message);
        if (handler == receiver->second.table.end()) {
            Log::Warning("HostBridge: \"{}\" is not a message \"{}\" takes; dropped", m.message, m.objectName);
            continue;
        }
        // Copied: the handler may replace the receivers.
        const Handler run = handler->second;
        run();
    }
}

}  // namespace engine
