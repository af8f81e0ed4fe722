#include "platform/android/JniHost.h"

#include <algorithm>
#include <limits>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

namespace platform {
namespace {

using engine::HostArgs;
using engine::HostNumbers;
using engine::HostObject;
using engine::HostValue;
namespace Log = engine::Log;

// The host that takes the Java side's messages, and the lock a message holds while it posts, so a
// host never goes away under a Java thread that is posting to it.
std::mutex g_messageMutex;
JniHost* g_messageHost = nullptr;

// Java texts are UTF-16; the game's are UTF-8. JNI's own "UTF" is a modified form that differs
// for NUL and every character outside the first plane, so the conversion is done here.
std::u16string ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        char32_t code = 0xfffd;
        size_t length = 1;
        if (c < 0x80) {
            code = c;
        } else if ((c & 0xe0) == 0xc0) {
            length = 2;
        } else if ((c & 0xf0) == 0xe0) {
            length = 3;
        } else if ((c & 0xf8) == 0xf0) {
            length = 4;
        }
        if (length > 1) {
            bool valid = i + length <= text.size();
            char32_t value = c & (0x7f >> length);
            for (size_t k = 1; valid && k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                valid = (next & 0xc0) == 0x80;
                value = (value << 6) | (next & 0x3f);
            }
            static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = valid && value >= kSmallest[length] && value <= 0x10ffff && (value < 0xd800 || value > 0xdfff);
            if (valid) code = value;
            else length = 1;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xd800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xdc00 + (code & 0x3ff)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// At most `limit` UTF-16 units of a Java text are copied, so an enormous text costs no more than
// its bound; the caller sees from `whole` whether it was cut.
std::string FromJava(JNIEnv* env, jstring text, size_t limit, bool* whole = nullptr) {
    if (!text) {
        if (whole) *whole = true;
        return {};
    }
    const jsize length = env->GetStringLength(text);
    const jsize copied = static_cast<jsize>(std::min<size_t>(static_cast<size_t>(length), limit));
    if (whole) *whole = copied == length;
    std::u16string units(static_cast<size_t>(copied), u'\0');
    env->GetStringRegion(text, 0, copied, reinterpret_cast<jchar*>(units.data()));
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        if (code >= 0xd800 && code <= 0xdbff && i + 1 < units.size() && units[i + 1] >= 0xdc00 &&
            units[i + 1] <= 0xdfff) {
            code = 0x10000 + ((code - 0xd800) << 10) + (units[i + 1] - 0xdc00);
            ++i;
        } else if (code >= 0xd800 && code <= 0xdfff) {
            code = 0xfffd;
        }
        AppendUtf8(out, code);
    }
    return out;
}

jstring ToJava(JNIEnv* env, const std::string& text) {
    const std::u16string units = ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// "com.norvik.MainProxy" → "com/norvik/MainProxy", the form JNI's FindClass takes.
std::string Slashed(std::string name) {
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

// The class an object type names, dotted: "Landroid/app/Activity;" → "android.app.Activity";
// arrays keep their descriptor.
std::string ClassOf(const std::string& descriptor) {
    if (descriptor.size() > 2 && descriptor.front() == 'L' && descriptor.back() == ';') {
        std::string name = descriptor.substr(1, descriptor.size() - 2);
        std::replace(name.begin(), name.end(), '/', '.');
        return name;
    }
    return descriptor;
}

// Reads one type descriptor at `at`; empty when the text is not one.
std::string NextType(const std::string& text, size_t& at) {
    const size_t start = at;
    while (at < text.size() && text[at] == '[') ++at;
    if (at >= text.size()) return {};
    const char c = text[at];
    if (c == 'L') {
        const size_t end = text.find(';', at);
        if (end == std::string::npos) return {};
        at = end + 1;
    } else if (std::string_view("ZBCSIJFDV").find(c) != std::string_view::npos) {
        ++at;
    } else {
        return {};
    }
    return text.substr(start, at - start);
}

// "(Ljava/lang/String;I)V" → parameters {"Ljava/lang/String;", "I"} and result "V".
bool ParseSignature(const std::string& signature, std::vector<std::string>& parameters, std::string& result) {
    if (signature.empty() || signature.front() != '(') return false;
    size_t at = 1;
    while (at < signature.size() && signature[at] != ')') {
        std::string type = NextType(signature, at);
        if (type.empty() || type == "V") return false;
        parameters.push_back(std::move(type));
    }
    if (at >= signature.size()) return false;
    ++at;
    result = NextType(signature, at);
    return !result.empty() && at == signature.size();
}

bool IsFieldType(const std::string& type) {
    size_t at = 0;
    const std::string parsed = NextType(type, at);
    return !parsed.empty() && parsed != "V" && at == type.size();
}

constexpr const char* kStringType = "Ljava/lang/String;";

// The locals one call makes go when it returns: the main loop never returns to Java, so a call's
// local references would otherwise pile up for the life of the app.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env && env->PushLocalFrame(16) == 0) {}
    ~LocalFrame() {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    bool ok() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring receiver, jstring method, jstring argument) {
    JniHost::SendMessage(env, receiver, method, argument);
}

}  // namespace

JniHost::JniHost(JavaVM* vm, jobject classLoader, const std::string& messageClass) : vm_(vm) {
    JNIEnv* env = Env();
    if (!env) return;
    if (classLoader) {
        LocalFrame frame(env);
        classLoader_ = env->NewGlobalRef(classLoader);
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        if (loaderClass)
            loadClass_ = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        if (Threw(env, "ClassLoader.loadClass") || !loadClass_) {
            env->DeleteGlobalRef(classLoader_);
            classLoader_ = nullptr;
        }
    }
    if (jclass player = FindClass(env, messageClass)) {
        const JNINativeMethod native{const_cast<char*>(kMessageMethod), const_cast<char*>(kMessageSignature),
                                     reinterpret_cast<void*>(&NativeSendMessage)};
        takesMessages_ =
            env->RegisterNatives(player, &native, 1) == 0 && !Threw(env, messageClass + "." + kMessageMethod);
    }
    if (takesMessages_) {
        std::lock_guard lock(g_messageMutex);
        if (g_messageHost) Log::Warning("JniHost: a second host takes the Java side's messages from now on");
        g_messageHost = this;
    } else {
        Log::Warning("JniHost: {} has no native {}; the host's messages cannot reach the game", messageClass,
                     kMessageMethod);
    }
}

JniHost::~JniHost() {
    {
        std::lock_guard lock(g_messageMutex);
        if (g_messageHost == this) g_messageHost = nullptr;
    }
    JNIEnv* env = Env();
    if (!env) return;
    for (auto& [id, object] : objects_) env->DeleteGlobalRef(object);
    for (auto& [name, cls] : classes_) env->DeleteGlobalRef(cls);
    if (classLoader_) env->DeleteGlobalRef(classLoader_);
}

JNIEnv* JniHost::Env() {
    if (!vm_) return nullptr;
    void* env = nullptr;
    const jint got = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    if (got == JNI_EDETACHED) {
        // The game's loop runs on a thread the app started; it joins the JVM once and stays.
        JNIEnv* attached = nullptr;
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) == JNI_OK) return attached;
    }
    Log::Error("JniHost: this thread cannot reach the JVM; the host answers nothing");
    return nullptr;
}

bool JniHost::Threw(JNIEnv* env, const std::string& what) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return false;
    env->ExceptionClear();
    std::string text = "(unknown)";
    if (jclass throwable = env->FindClass("java/lang/Throwable")) {
        jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        jobject said = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
        if (env->ExceptionCheck()) env->ExceptionClear();
        else if (said) text = FromJava(env, static_cast<jstring>(said), engine::HostBridge::kLoggedLength);
        if (said) env->DeleteLocalRef(said);
        env->DeleteLocalRef(throwable);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(thrown);
    Log::Warning("JniHost: {} threw {}; it yields nothing", what, engine::HostBridge::Printable(text));
    return true;
}

jclass JniHost::FindClass(JNIEnv* env, const std::string& className) {
    if (auto found = classes_.find(className); found != classes_.end()) return found->second;
    if (missing_.count(className)) return nullptr;
    LocalFrame frame(env);
    jclass local = nullptr;
    if (classLoader_) {
        jstring name = ToJava(env, className);
        local = static_cast<jclass>(env->CallObjectMethod(classLoader_, loadClass_, name));
    } else {
        local = env->FindClass(Slashed(className).c_str());
    }
    if (Threw(env, "looking up " + className) || !local) {
        Log::Warning("JniHost: the host has no class {}", className);
        missing_[className] = true;
        return nullptr;
    }
    auto cls = static_cast<jclass>(env->NewGlobalRef(local));
    classes_[className] = cls;
    return cls;
}

jobject JniHost::Lookup(const HostObject& object) const {
    auto found = objects_.find(object.id);
    return found == objects_.end() ? nullptr : found->second;
}

HostValue JniHost::Answer(JNIEnv* env, char type, const std::string& descriptor, jvalue value) {
    switch (type) {
        case 'V': return {};
        case 'Z': return value.z == JNI_TRUE;
        case 'B': return int64_t{value.b};
        case 'C': return int64_t{value.c};
        case 'S': return int64_t{value.s};
        case 'I': return int64_t{value.i};
        case 'J': return int64_t{value.j};
        case 'F': return double{value.f};
        case 'D': return value.d;
        default: break;
    }
    if (!value.l) return {};
    if (descriptor == kStringType) {
        bool whole = true;
        std::string text = FromJava(env, static_cast<jstring>(value.l), kMaxAnswerLength, &whole);
        if (!whole) {
            Log::Warning("JniHost: a text answer longer than {} characters is refused", kMaxAnswerLength);
            return {};
        }
        return text;
    }
    const uint64_t id = nextId_++;
    objects_[id] = env->NewGlobalRef(value.l);
    return HostObject{ClassOf(descriptor), id};
}

bool JniHost::Arguments(JNIEnv* env, const std::string& what, const std::vector<std::string>& parameters,
                        const HostArgs& args, std::vector<jvalue>& out) {
    if (args.size() != parameters.size()) {
        Log::Warning("JniHost: {} takes {} argument(s), given {}; not called", what, parameters.size(), args.size());
        return false;
    }
    out.assign(args.size(), jvalue{});
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& type = parameters[i];
        const HostValue& arg = args[i];
        jvalue& v = out[i];
        bool fits = true;
        const auto* number = std::get_if<int64_t>(&arg);
        const auto inRange = [&](int64_t low, int64_t high) { return number && *number >= low && *number <= high; };
        switch (type[0]) {
            case 'Z':
                fits = std::holds_alternative<bool>(arg);
                if (fits) v.z = std::get<bool>(arg) ? JNI_TRUE : JNI_FALSE;
                break;
            case 'B':
                fits = inRange(INT8_MIN, INT8_MAX);
                if (fits) v.b = static_cast<jbyte>(*number);
                break;
            case 'C':
                fits = inRange(0, UINT16_MAX);
                if (fits) v.c = static_cast<jchar>(*number);
                break;
            case 'S':
                fits = inRange(INT16_MIN, INT16_MAX);
                if (fits) v.s = static_cast<jshort>(*number);
                break;
            case 'I':
                fits = inRange(INT32_MIN, INT32_MAX);
                if (fits) v.i = static_cast<jint>(*number);
                break;
            case 'J':
                fits = number != nullptr;
                if (fits) v.j = static_cast<jlong>(*number);
                break;
            case 'F':
            case 'D': {
                double d = 0;
                if (const auto* real = std::get_if<double>(&arg)) d = *real;
                else if (number) d = static_cast<double>(*number);
                else fits = false;
                if (type[0] == 'F') v.f = static_cast<jfloat>(d);
                else v.d = d;
                break;
            }
            default:
                if (std::holds_alternative<std::monostate>(arg)) {
                    v.l = nullptr;
                } else if (const auto* text = std::get_if<std::string>(&arg); text && type == kStringType) {
                    v.l = ToJava(env, *text);
                } else if (const auto* list = std::get_if<HostNumbers>(&arg); list && type == "[J") {
                    jlongArray array = env->NewLongArray(static_cast<jsize>(list->size()));
                    if (array) {
                        std::vector<jlong> values(list->begin(), list->end());
                        env->SetLongArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
                    }
                    v.l = array;
                } else if (const auto* object = std::get_if<HostObject>(&arg)) {
                    v.l = Lookup(*object);
                    if (!v.l) {
                        Log::Warning("JniHost: {} was given a released or unknown object (id {}); not called", what,
                                     object->id);
                        return false;
                    }
                    // A phone's checked JNI aborts the app on an object of the wrong class.
                    if (type[0] == 'L') {
                        jclass wanted = FindClass(env, ClassOf(type));
                        fits = wanted && env->IsInstanceOf(v.l, wanted);
                    }
                } else {
                    fits = false;
                }
                break;
        }
        if (!fits) {
            Log::Warning("JniHost: {}'s argument {} does not fit its type {}; not called", what, i + 1, type);
            return false;
        }
    }
    return !Threw(env, what);
}

HostValue JniHost::Invoke(JNIEnv* env, jclass cls, jobject object, const std::string& className,
                          const std::string& method, const std::string& signature, const HostArgs& args) {
    const std::string what = className + "." + method;
    std::vector<std::string> parameters;
    std::string result;
    if (!ParseSignature(signature, parameters, result)) {
        Log::Warning("JniHost: {} has no valid JNI signature (\"{}\"); not called", what, signature);
        return {};
    }
    const bool isStatic = object == nullptr;
    const bool isNew = isStatic && method == "<init>";
    // Constructors make objects only through a class, and class initialisers are the JVM's alone.
    if (!method.empty() && method[0] == '<' && !isNew) {
        Log::Warning("JniHost: {} cannot be called", what);
        return {};
    }
    const jmethodID id = isStatic && !isNew ? env->GetStaticMethodID(cls, method.c_str(), signature.c_str())
                                            : env->GetMethodID(cls, method.c_str(), signature.c_str());
    if (Threw(env, what) || !id) return {};
    std::vector<jvalue> values;
    if (!Arguments(env, what, parameters, args, values)) return {};
    const jvalue* a = values.data();
    jvalue answer{};
    if (isNew) {
        answer.l = env->NewObjectA(cls, id, a);
        if (Threw(env, what)) return {};
        return Answer(env, 'L', "L" + Slashed(className) + ";", answer);
    }
    const char type = result[0];
    switch (type) {
        case 'V': isStatic ? env->CallStaticVoidMethodA(cls, id, a) : env->CallVoidMethodA(object, id, a); break;
        case 'Z':
            answer.z = isStatic ? env->CallStaticBooleanMethodA(cls, id, a) : env->CallBooleanMethodA(object, id, a);
            break;
        case 'B':
            answer.b = isStatic ? env->CallStaticByteMethodA(cls, id, a) : env->CallByteMethodA(object, id, a);
            break;
        case 'C':
            answer.c = isStatic ? env->CallStaticCharMethodA(cls, id, a) : env->CallCharMethodA(object, id, a);
            break;
        case 'S':
            answer.s = isStatic ? env->CallStaticShortMethodA(cls, id, a) : env->CallShortMethodA(object, id, a);
            break;
        case 'I':
            answer.i = isStatic ? env->CallStaticIntMethodA(cls, id, a) : env->CallIntMethodA(object, id, a);
            break;
        case 'J':
            answer.j = isStatic ? env->CallStaticLongMethodA(cls, id, a) : env->CallLongMethodA(object, id, a);
            break;
        case 'F':
            answer.f = isStatic ? env->CallStaticFloatMethodA(cls, id, a) : env->CallFloatMethodA(object, id, a);
            break;
        case 'D':
            answer.d = isStatic ? env->CallStaticDoubleMethodA(cls, id, a) : env->CallDoubleMethodA(object, id, a);
            break;
        default:
            answer.l = isStatic ? env->CallStaticObjectMethodA(cls, id, a) : env->CallObjectMethodA(object, id, a);
            break;
    }
    if (Threw(env, what)) return {};
    return Answer(env, type, result, answer);
}

HostValue JniHost::ReadField(JNIEnv* env, jclass cls, jobject object, const std::string& what, const std::string& field,
                             const std::string& type) {
    if (!IsFieldType(type)) {
        Log::Warning("JniHost: {} has no valid JNI type (\"{}\")", what, type);
        return {};
    }
    const bool isStatic = object == nullptr;
    const jfieldID id = isStatic ? env->GetStaticFieldID(cls, field.c_str(), type.c_str())
                                 : env->GetFieldID(cls, field.c_str(), type.c_str());
    if (Threw(env, what) || !id) return {};
    jvalue v{};
    switch (type[0]) {
        case 'Z': v.z = isStatic ? env->GetStaticBooleanField(cls, id) : env->GetBooleanField(object, id); break;
        case 'B': v.b = isStatic ? env->GetStaticByteField(cls, id) : env->GetByteField(object, id); break;
        case 'C': v.c = isStatic ? env->GetStaticCharField(cls, id) : env->GetCharField(object, id); break;
        case 'S': v.s = isStatic ? env->GetStaticShortField(cls, id) : env->GetShortField(object, id); break;
        case 'I': v.i = isStatic ? env->GetStaticIntField(cls, id) : env->GetIntField(object, id); break;
        case 'J': v.j = isStatic ? env->GetStaticLongField(cls, id) : env->GetLongField(object, id); break;
        case 'F': v.f = isStatic ? env->GetStaticFloatField(cls, id) : env->GetFloatField(object, id); break;
        case 'D': v.d = isStatic ? env->GetStaticDoubleField(cls, id) : env->GetDoubleField(object, id); break;
        default: v.l = isStatic ? env->GetStaticObjectField(cls, id) : env->GetObjectField(object, id); break;
    }
    if (Threw(env, what)) return {};
    return Answer(env, type[0], type, v);
}

HostValue JniHost::GetStatic(const std::string& className, const std::string& field, const std::string& type) {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    if (!frame.ok()) return {};
    jclass cls = FindClass(env, className);
    return cls ? ReadField(env, cls, nullptr, className + "." + field, field, type) : HostValue{};
}

HostValue JniHost::CallStatic(const std::string& className, const std::string& method, const std::string& signature,
                              const HostArgs& args) {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    if (!frame.ok()) return {};
    jclass cls = FindClass(env, className);
    return cls ? Invoke(env, cls, nullptr, className, method, signature, args) : HostValue{};
}

HostValue JniHost::Get(const HostObject& object, const std::string& field, const std::string& type) {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    if (!frame.ok()) return {};
    jobject target = Lookup(object);
    const std::string what = object.className + "." + field;
    if (!target) {
        Log::Warning("JniHost: {} asked of a released or unknown object (id {})", what, object.id);
        return {};
    }
    return ReadField(env, env->GetObjectClass(target), target, what, field, type);
}

HostValue JniHost::Call(const HostObject& object, const std::string& method, const std::string& signature,
                        const HostArgs& args) {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    if (!frame.ok()) return {};
    jobject target = Lookup(object);
    if (!target) {
        Log::Warning("JniHost: {}.{} called on a released or unknown object (id {})", object.className, method,
                     object.id);
        return {};
    }
    return Invoke(env, env->GetObjectClass(target), target, object.className, method, signature, args);
}

void JniHost::Release(const HostObject& object) {
    auto found = objects_.find(object.id);
    if (found == objects_.end()) return;
    if (JNIEnv* env = Env()) env->DeleteGlobalRef(found->second);
    objects_.erase(found);
}

void JniHost::SendMessage(JNIEnv* env, jstring receiver, jstring method, jstring argument) {
    // One past each bound is copied, so the bridge still sees (and counts) a text that is too long.
    const std::string to = FromJava(env, receiver, engine::HostBridge::kMaxNameLength + 1);
    const std::string name = FromJava(env, method, engine::HostBridge::kMaxNameLength + 1);
    const std::string text = FromJava(env, argument, engine::HostBridge::kMaxArgumentLength + 1);
    std::lock_guard lock(g_messageMutex);
    if (g_messageHost) g_messageHost->Post(to, name, text);
}

}  // namespace platform
