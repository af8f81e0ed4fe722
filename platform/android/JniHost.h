// JniHost: the phone's host layer reached through JNI. Static fields, static methods and instance
// methods of the host's Java classes, by dotted class name, member name and JNI type; "<init>"
// makes a new object. Every object handed to the game is a global reference kept under an id
// until the game releases it; the classes it looked up are kept until the host goes.
//
// Inbound, the player class's native method
//     static native void nativeSendMessage(String receiver, String method, String argument)
// is bound to this host: the Java side calls it from any thread and the message reaches the game
// through the bridge on the next frame. Only one JniHost takes those messages at a time.
//
// Main loop only, except the native method.
#pragma once

#include <jni.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/host/Host.h"

namespace platform {

class JniHost : public engine::Host {
public:
    static constexpr const char* kPlayerClass = "com.corvane.player.CorvanePlayer";
    static constexpr const char* kMessageMethod = "nativeSendMessage";
    static constexpr const char* kMessageSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    // The longest text a call's answer may carry; a host's configuration values are far shorter.
    static constexpr size_t kMaxAnswerLength = 64 * 1024;

    // `vm`: the process's JVM. `classLoader`: the app's class loader, which a phone needs to find
    // the app's own classes from a thread the JVM did not start (null: the thread's FindClass).
    // The native method is bound on `messageClass` (the player class) when it can be found.
    explicit JniHost(JavaVM* vm, jobject classLoader = nullptr, const std::string& messageClass = kPlayerClass);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    engine::HostValue GetStatic(const std::string& className, const std::string& field,
                                const std::string& type) override;
    engine::HostValue CallStatic(const std::string& className, const std::string& method, const std::string& signature,
                                 const engine::HostArgs& args) override;
    engine::HostValue Get(const engine::HostObject& object, const std::string& field, const std::string& type) override;
    engine::HostValue Call(const engine::HostObject& object, const std::string& method, const std::string& signature,
                           const engine::HostArgs& args) override;
    void Release(const engine::HostObject& object) override;

    // Global references this host holds now: the objects not yet released and the cached classes.
    size_t GlobalReferences() const { return objects_.size() + classes_.size() + (classLoader_ ? 1 : 0); }
    size_t LiveObjects() const { return objects_.size(); }
    // Whether the native method is bound (the player class was found).
    bool TakesMessages() const { return takesMessages_; }

    // The native method's body: posts to the host that takes messages, if any. Any thread.
    static void SendMessage(JNIEnv* env, jstring receiver, jstring method, jstring argument);

private:
    JNIEnv* Env();
    // A global reference to the class, or null (a lookup that failed is remembered and not retried).
    jclass FindClass(JNIEnv* env, const std::string& className);
    // A value to hand to the game: objects become ids, texts are copied.
    engine::HostValue Answer(JNIEnv* env, char type, const std::string& descriptor, jvalue value);
    // `object` null: a static method of `cls`, or a new object of it for "<init>".
    engine::HostValue Invoke(JNIEnv* env, jclass cls, jobject object, const std::string& className,
                             const std::string& method, const std::string& signature, const engine::HostArgs& args);
    engine::HostValue ReadField(JNIEnv* env, jclass cls, jobject object, const std::string& what,
                                const std::string& field, const std::string& type);
    // Converts the game's arguments for the parameter types; false (logged) when they do not fit.
    bool Arguments(JNIEnv* env, const std::string& what, const std::vector<std::string>& parameters,
                   const engine::HostArgs& args, std::vector<jvalue>& out);
    jobject Lookup(const engine::HostObject& object) const;
    // Clears a pending Java exception; true (logged) when there was one.
    bool Threw(JNIEnv* env, const std::string& what);

    JavaVM* vm_;
    jobject classLoader_ = nullptr;
    jmethodID loadClass_ = nullptr;
    bool takesMessages_ = false;
    std::unordered_map<std::string, jclass> classes_;
    std::unordered_map<std::string, bool> missing_;
    std::unordered_map<uint64_t, jobject> objects_;
    // Ids are never reused, even across hosts, so a handle kept from an earlier host names nothing.
    static inline std::atomic<uint64_t> nextId_{1};
};

}  // namespace platform
