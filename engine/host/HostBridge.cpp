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

HostValue HostBridge::GetStatic(const std::string& className, const std::string& field, const std::string& type) {
    return host_ ? host_->GetStatic(className, field, type) : HostValue{};
}

std::string HostBridge::GetStaticString(const std::string& className, const std::string& field) {
    return AsText(GetStatic(className, field, kText));
}

bool HostBridge::GetStaticBool(const std::string& className, const std::string& field) {
    const HostValue v = GetStatic(className, field, kFlag);
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    return false;
}

HostValue HostBridge::CallStatic(const std::string& className, const std::string& method, const std::string& signature,
                                 const HostArgs& args) {
    return host_ ? host_->CallStatic(className, method, signature, args) : HostValue{};
}

namespace {
std::optional<HostObject> ObjectIn(const HostValue& v) {
    if (const auto* object = std::get_if<HostObject>(&v)) return *object;
    return std::nullopt;
}
}  // namespace

std::optional<HostObject> HostBridge::GetStaticObject(const std::string& className, const std::string& field,
                                                      const std::string& type) {
    return ObjectIn(GetStatic(className, field, type));
}

std::optional<HostObject> HostBridge::CallStaticObject(const std::string& className, const std::string& method,
                                                       const std::string& signature, const HostArgs& args) {
    return ObjectIn(CallStatic(className, method, signature, args));
}

HostValue HostBridge::Get(const HostObject& object, const std::string& field, const std::string& type) {
    return host_ ? host_->Get(object, field, type) : HostValue{};
}

HostValue HostBridge::Call(const HostObject& object, const std::string& method, const std::string& signature,
                           const HostArgs& args) {
    return host_ ? host_->Call(object, method, signature, args) : HostValue{};
}

std::optional<HostObject> HostBridge::CallObject(const HostObject& object, const std::string& method,
                                                 const std::string& signature, const HostArgs& args) {
    return ObjectIn(Call(object, method, signature, args));
}

void HostBridge::Release(const HostObject& object) {
    if (host_) host_->Release(object);
}

void HostBridge::Drop(std::optional<HostObject>& object) {
    if (object && Runtime::HasCurrent()) {
        if (HostBridge* bridge = Runtime::Current().FindModule<HostBridge>()) bridge->Release(*object);
    }
    object.reset();
}

void HostBridge::SetReceiver(const std::string& objectName, Object& owner, DispatchTable table) {
    // Replaces any earlier receiver of that name along with its whole table. Each handler must
    // hold a callable, since running an empty std::function throws.
    receivers_[objectName] = Receiver{Ref<Object>(owner), std::move(table)};
}

// Messages already queued for this name stay queued and are dropped with a warning at dispatch.
void HostBridge::ClearReceiver(const std::string& objectName) { receivers_.erase(objectName); }

std::string HostBridge::Printable(const std::string& text, size_t limit) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    size_t shown = 0;
    for (; shown < text.size() && out.size() < limit; ++shown) {
        const auto c = static_cast<unsigned char>(text[shown]);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c == '\\') out += "\\\\";
        else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    // Never end inside a UTF-8 character.
    if (shown < text.size()) {
        while (shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xc0) == 0x80) {
            --shown;
            out.pop_back();
        }
        out += "…(" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

bool HostBridge::PostMessage(const std::string& objectName, const std::string& message, const std::string& argument) {
    std::lock_guard lock(mutex_);
    if (objectName.size() > kMaxNameLength || message.size() > kMaxNameLength || argument.size() > kMaxArgumentLength) {
        if (refused_.tooLong++ == 0) {
            refused_.firstTooLong = Printable(objectName) + "." + Printable(message) + " (argument of " +
                                    std::to_string(argument.size()) + " bytes)";
        }
        return false;
    }
    if (queue_.size() >= kMaxQueuedMessages) {
        ++refused_.queueFull;
        return false;
    }
    queue_.push_back({objectName, message, argument});
    return true;
}

size_t HostBridge::PendingMessages() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void HostBridge::DispatchQueued() {
    std::vector<Message> batch;
    Refused refused;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
        std::swap(refused, refused_);
    }
    if (refused.tooLong > 0) {
        Log::Warning(
            "HostBridge: {} host message(s) refused: a name longer than {} or an argument longer than {} "
            "bytes; the first was {}",
            refused.tooLong, kMaxNameLength, kMaxArgumentLength, refused.firstTooLong);
    }
    if (refused.queueFull > 0) {
        Log::Warning("HostBridge: {} host message(s) dropped: more than {} arrived within one frame", refused.queueFull,
                     kMaxQueuedMessages);
    }
    // Messages a handler causes wait for the next frame, as the host's would.
    for (const Message& m : batch) {
        auto receiver = receivers_.find(m.objectName);
        if (receiver == receivers_.end() || !receiver->second.owner) {
            Log::Warning("HostBridge: no object \"{}\" receives host messages; \"{}\" dropped", Printable(m.objectName),
                         Printable(m.message));
            continue;
        }
        auto handler = receiver->second.table.find(m.message);
        if (handler == receiver->second.table.end()) {
            Log::Warning("HostBridge: \"{}\" is not a message \"{}\" takes; dropped", Printable(m.message),
                         Printable(m.objectName));
            continue;
        }
        // Copied: the handler may replace the receivers.
        const Handler run = handler->second;
        run(m.argument);
    }
}

}  // namespace engine
