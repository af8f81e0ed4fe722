// Host: the platform host behind the HostBridge (the phone's host layer, or a stand-in on
// desktop and in tests). The bridge owns it and calls it on the main loop only; a host answers
// with messages through the bridge, from any thread.
//
// Every member is named the way the phone's Java runtime knows it: the class by its full dotted
// name, the member by its name, and its JNI type: a field's descriptor ("Ljava/lang/String;", "Z",
// "I") or a method's signature ("()V", "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;").
// A method named "<init>" called on a class makes a new object of it.
#pragma once

#include <mutex>
#include <string>

#include "engine/host/HostValue.h"

namespace engine {

class HostBridge;

class Host {
public:
    virtual ~Host() = default;
    // A class, field or method the host lacks, or a type that does not match, yields an empty value.
    virtual HostValue GetStatic(const std::string& className, const std::string& field, const std::string& type) = 0;
    virtual HostValue CallStatic(const std::string& className, const std::string& method, const std::string& signature,
                                 const HostArgs& args) = 0;
    virtual HostValue Get(const HostObject& object, const std::string& field, const std::string& type) = 0;
    virtual HostValue Call(const HostObject& object, const std::string& method, const std::string& signature,
                           const HostArgs& args) = 0;
    // The host lets go of an object it handed out; the handle names nothing afterwards.
    virtual void Release(const HostObject& object) = 0;

    // The bridge that carries this host's messages; set when the host is installed, cleared before
    // it goes. A host thread that posts holds the same lock, so it never posts to a bridge that left.
    void Attach(HostBridge* bridge) {
        std::lock_guard lock(attachMutex_);
        bridge_ = bridge;
    }

protected:
    HostBridge* bridge() const { return bridge_; }
    // Any thread: hands a message to the attached bridge, if any. False when none is attached.
    bool Post(const std::string& objectName, const std::string& message, const std::string& argument = {});

private:
    std::mutex attachMutex_;
    HostBridge* bridge_ = nullptr;
};

}  // namespace engine
