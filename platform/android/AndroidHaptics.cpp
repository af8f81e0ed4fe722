#include "platform/android/AndroidHaptics.h"

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "platform/android/JniHost.h"

namespace platform {

AndroidHaptics::~AndroidHaptics() { engine::HostBridge::Drop(vibrator_); }

const engine::HostObject* AndroidHaptics::Vibrator() const {
    if (!asked_) {
        asked_ = true;
        engine::HostBridge& bridge = engine::HostBridge::Current();
        std::optional<engine::HostObject> activity =
            bridge.GetStaticObject(JniHost::kPlayerClass, "currentActivity", "Landroid/app/Activity;");
        if (activity) {
            vibrator_ = bridge.CallObject(*activity, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;",
                                          {std::string("vibrator")});
            bridge.Release(*activity);
        }
        if (vibrator_) vibrator_->className = "android.os.Vibrator";
        else engine::Log::Warning("AndroidHaptics: the host gave no vibrator; the phone does not vibrate");
    }
    return vibrator_ ? &*vibrator_ : nullptr;
}

void AndroidHaptics::Call(const char* method, const char* signature, const engine::HostArgs& args) const {
    if (const engine::HostObject* vibrator = Vibrator())
        engine::HostBridge::Current().Call(*vibrator, method, signature, args);
}

void AndroidHaptics::Vibrate(int64_t milliseconds) { Call("vibrate", "(J)V", {milliseconds}); }

void AndroidHaptics::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    Call("vibrate", "([JI)V", {engine::HostNumbers(pattern), int64_t{repeat}});
}

void AndroidHaptics::Cancel() { Call("cancel", "()V", {}); }

bool AndroidHaptics::HasVibrator() const {
    const engine::HostObject* vibrator = Vibrator();
    if (!vibrator) return false;
    const engine::HostValue answer = engine::HostBridge::Current().Call(*vibrator, "hasVibrator", "()Z");
    const bool* has = std::get_if<bool>(&answer);
    return has && *has;
}

void AndroidHaptics::VibrateDefault() { Vibrate(kDefaultMilliseconds); }

}  // namespace platform
