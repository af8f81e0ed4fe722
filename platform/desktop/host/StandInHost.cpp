#include "platform/desktop/host/StandInHost.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

namespace platform {

using engine::HostArgs;
using engine::HostObject;
using engine::HostValue;
namespace Log = engine::Log;

namespace {

// Ids of the host objects the stand-in hands out.
enum ObjectId : uint64_t {
    kProxy = 1,
    kNativeFeed,
    kNativeInterstitial,
    kBannerActivity,
    kActivity,
    kPackageManager,
    kPackageInfo
};

const char* kActivityClass = "android.app.Activity";
const char* kPackageManagerClass = "android.content.pm.PackageManager";
const char* kPackageInfoClass = "android.content.pm.PackageInfo";

bool Is(const HostObject& object, const char* className, uint64_t id) {
    return object.id == id && object.className == className;
}

// The JNI type of every member the stand-in answers, as the phone's classes declare it: a call
// that asks with another type gets nothing, as it would on the phone.
const std::map<std::pair<std::string, std::string>, std::string>& KnownTypes() {
    static const std::map<std::pair<std::string, std::string>, std::string> types = [] {
        std::map<std::pair<std::string, std::string>, std::string> t{
            {{StandInHost::kProxyClass, "instance"}, "Lcom/norvik/MainProxy;"},
            {{StandInHost::kPlayerClass, "currentActivity"}, "Landroid/app/Activity;"},
            {{StandInHost::kCohortClass, "playerCohort"}, "Ljava/lang/String;"},
            {{StandInHost::kNativeFeedClass, "getInstance"}, "()Lcom/corvane/player/NativeAdFeed;"},
            {{StandInHost::kNativeInterstitialClass, "getInstance"}, "()Lcom/corvane/player/NativeInterstitial;"},
            {{StandInHost::kBannerActivityClass, "GetInstance"}, "()Lcom/xiaomi/BannerActivity;"},
            {{kActivityClass, "getPackageName"}, "()Ljava/lang/String;"},
            {{kActivityClass, "getPackageManager"}, "()Landroid/content/pm/PackageManager;"},
            {{kPackageManagerClass, "getPackageInfo"}, "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;"},
            {{kPackageInfoClass, "versionCode"}, "I"},
            {{kPackageInfoClass, "versionName"}, "Ljava/lang/String;"},
        };
        for (const char* method : {"InitBannerAd", "ShowBannerAd", "CloseBannerAd", "ShowInterstial",
                                   "ShowHalfInterstial", "ShowRewardedVideo", "ShowTemplateAd", "CloseTemplateAd"})
            t[{StandInHost::kProxyClass, method}] = "()V";
        t[{StandInHost::kNativeFeedClass, "ShowAd"}] = "()V";
        t[{StandInHost::kNativeInterstitialClass, "ShowAd"}] = "()V";
        t[{StandInHost::kBannerActivityClass, "ShowBanner"}] = "()V";
        t[{StandInHost::kBannerActivityClass, "CloseBanner"}] = "()V";
        return t;
    }();
    return types;
}

// A configuration value's type: texts, flags and numbers as the configuration class declares them.
bool FitsValue(const HostValue& value, const std::string& type) {
    if (std::holds_alternative<std::string>(value)) return type == "Ljava/lang/String;";
    if (std::holds_alternative<bool>(value)) return type == "Z";
    if (std::holds_alternative<int64_t>(value)) return type == "I" || type == "J";
    if (std::holds_alternative<double>(value)) return type == "F" || type == "D";
    return false;
}

void SayMismatch(const std::string& className, const std::string& member, const std::string& type) {
    Log::Warning("Stand-in host: {}.{} asked as \"{}\", which is not its type; it yields nothing", className, member,
                 engine::HostBridge::Printable(type));
}

}  // namespace

void StandInHost::LoadConfig(const engine::json::Json& config) {
    if (!config.is_object()) {
        Log::Warning("Stand-in host: its configuration is not an object; the host has no fields");
        return;
    }
    for (auto cls = config.begin(); cls != config.end(); ++cls) {
        if (!cls.value().is_object()) continue;  // notes
        for (auto field = cls.value().begin(); field != cls.value().end(); ++field) {
            const engine::json::Json& v = field.value();
            HostValue value;
            if (v.is_string()) value = v.get<std::string>();
            else if (v.is_boolean()) value = v.get<bool>();
            else if (v.is_number_integer()) value = v.get<int64_t>();
            else if (v.is_number()) value = v.get<double>();
            else {
                // The value may be a key: only its name goes to the log.
                Log::Warning("Stand-in host: {}.{} is neither text, flag nor number; skipped",
                             engine::HostBridge::Printable(cls.key()), engine::HostBridge::Printable(field.key()));
                continue;
            }
            config_[cls.key()][field.key()] = std::move(value);
        }
    }
}

size_t StandInHost::CountCalls(const std::string& member) const {
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const HostCall& c) { return c.member == member; }));
}

bool StandInHost::Record(HostCall::Kind kind, const std::string& className, const std::string& member,
                         const std::string& signature) {
    calls_.push_back({kind, className, member, signature});
    auto known = KnownTypes().find({className, member});
    if (known == KnownTypes().end() || known->second == signature) return true;
    SayMismatch(className, member, signature);
    return false;
}

HostValue StandInHost::GetStatic(const std::string& className, const std::string& field, const std::string& type) {
    if (!Record(HostCall::Kind::GetStatic, className, field, type)) return {};
    if (className == kProxyClass && field == "instance") return HostObject{kProxyClass, kProxy};
    if (className == kPlayerClass && field == "currentActivity") return HostObject{kActivityClass, kActivity};
    if (className == kCohortClass && field == "playerCohort") return cohort_.empty() ? HostValue{} : HostValue{cohort_};
    auto cls = config_.find(className);
    if (cls == config_.end()) return {};
    auto value = cls->second.find(field);
    if (value == cls->second.end()) return {};
    if (!FitsValue(value->second, type)) {
        SayMismatch(className, field, type);
        return {};
    }
    return value->second;
}

HostValue StandInHost::CallStatic(const std::string& className, const std::string& method, const std::string& signature,
                                  const HostArgs&) {
    if (!Record(HostCall::Kind::CallStatic, className, method, signature)) return {};
    if (className == kNativeFeedClass && method == "getInstance") return HostObject{kNativeFeedClass, kNativeFeed};
    if (className == kNativeInterstitialClass && method == "getInstance")
        return HostObject{kNativeInterstitialClass, kNativeInterstitial};
    if (className == kBannerActivityClass && method == "GetInstance")
        return HostObject{kBannerActivityClass, kBannerActivity};
    return {};
}

HostValue StandInHost::Get(const HostObject& object, const std::string& field, const std::string& type) {
    if (!Record(HostCall::Kind::Get, object.className, field, type)) return {};
    if (Is(object, kPackageInfoClass, kPackageInfo)) {
        if (field == "versionCode") return app_.versionCode;
        if (field == "versionName") return app_.versionName;
    }
    return {};
}

HostValue StandInHost::Call(const HostObject& object, const std::string& method, const std::string& signature,
                            const HostArgs& args) {
    if (!Record(HostCall::Kind::Call, object.className, method, signature)) return {};
    if (Is(object, kActivityClass, kActivity)) {
        if (method == "getPackageName") return app_.packageName;
        if (method == "getPackageManager") return HostObject{kPackageManagerClass, kPackageManager};
        return {};
    }
    if (Is(object, kPackageManagerClass, kPackageManager)) {
        // Only this app's own package is known.
        if (method == "getPackageInfo" && !args.empty() && engine::AsText(args[0]) == app_.packageName)
            return HostObject{kPackageInfoClass, kPackageInfo};
        return {};
    }
    if (Is(object, kProxyClass, kProxy)) {
        if (method == "InitBannerAd" || method == "ShowBannerAd") {
            bannerShown_ = true;
            ShowAdvert(HostAdvert::Banner);
        } else if (method == "CloseBannerAd") {
            // Only the proxy's own banner sends its close; the banner activity's is another one.
            if (bannerShown_) Send({"_BannerClose"});
            bannerShown_ = false;
        } else if (method == "ShowInterstial") {
            ShowAdvert(HostAdvert::Interstitial);
        } else if (method == "ShowHalfInterstial") {
            ShowAdvert(HostAdvert::HalfInterstitial);
        } else if (method == "ShowRewardedVideo") {
            ShowAdvert(HostAdvert::RewardedVideo);
        } else if (method == "ShowTemplateAd") {
            nativeShown_ = true;
            nativeKind_ = HostAdvert::Native;
            ShowAdvert(HostAdvert::Native);
        } else if (method == "CloseTemplateAd") {
            if (nativeShown_) Send({"_NativeClose"});
            nativeShown_ = false;
        }
        return {};
    }
    if (Is(object, kNativeFeedClass, kNativeFeed) && method == "ShowAd") {
        nativeShown_ = true;
        nativeKind_ = HostAdvert::NativeFeed;
        ShowAdvert(HostAdvert::NativeFeed);
    } else if (Is(object, kNativeInterstitialClass, kNativeInterstitial) && method == "ShowAd") {
        ShowAdvert(HostAdvert::NativeInterstitial);
    } else if (Is(object, kBannerActivityClass, kBannerActivity)) {
        if (method == "ShowBanner") {
            channelBannerShown_ = true;
            ShowAdvert(HostAdvert::ChannelBanner);
        } else if (method == "CloseBanner") {
            channelBannerShown_ = false;
        }
    }
    return {};
}

std::vector<std::string> StandInHost::OpeningMessages(HostAdvert advert) {
    switch (advert) {
        case HostAdvert::Banner: return {"_BannerLoad", "_BannerFilled", "_BannerShow"};
        case HostAdvert::Interstitial: return {"_InterstitialLoad", "_InterstitialFilled", "_InterstitialShow"};
        case HostAdvert::HalfInterstitial: return {"_HalfInterstitialLoad", "_HalfInterstitialFilled"};
        case HostAdvert::RewardedVideo: return {"_RewardLoad", "_RewardFilled", "_RewardShow"};
        case HostAdvert::Native:
        case HostAdvert::NativeFeed:
        case HostAdvert::NativeInterstitial: return {"_NativeLoad", "_NativeFilled", "_NativeShow"};
        case HostAdvert::ChannelBanner: return {};
    }
    return {};
}

std::vector<std::string> StandInHost::EndingMessages(HostAdvert advert, AdvertEnd end) {
    if (end == AdvertEnd::Silent) return {};
    const bool failed = end == AdvertEnd::Error;
    switch (advert) {
        case HostAdvert::RewardedVideo:
            if (failed) return {"_RewardLoad", "_rewardVideoError"};  // never filled, never shown
            return {end == AdvertEnd::Complete ? "_rewardVideoComplete" : "_rewardVideoError", "_RewardClose"};
        case HostAdvert::Interstitial:
            if (failed) return {"_InterstitialLoad"};
            return {"_InterstitialClose"};
        case HostAdvert::HalfInterstitial:
            if (failed) return {"_HalfInterstitialLoad"};
            return {"_HalfInterstitialClose"};
        case HostAdvert::NativeInterstitial:
            if (failed) return {"_NativeLoad"};
            return {"_NativeClose"};
        case HostAdvert::Banner:
            if (failed) return {"_BannerLoad"};
            return {};
        case HostAdvert::Native:
        case HostAdvert::NativeFeed:
            if (failed) return {"_NativeLoad"};
            return {};
        case HostAdvert::ChannelBanner: return {};
    }
    return {};
}

void StandInHost::ScreenClick(HostAdvert advert) {
    switch (advert) {
        case HostAdvert::Banner:
        case HostAdvert::ChannelBanner: Send({"_BannerClick"}); break;
        case HostAdvert::Interstitial: Send({"_InterstitialClick"}); break;
        case HostAdvert::RewardedVideo: Send({"_Rewardclick"}); break;
        case HostAdvert::Native:
        case HostAdvert::NativeFeed:
        case HostAdvert::NativeInterstitial: Send({"_NativeClick"}); break;
        case HostAdvert::HalfInterstitial: break;  // the host has no click message for it
    }
}

void StandInHost::ScreenCloseNative() {
    if (nativeShown_) Send({"_NativeClose"});
    nativeShown_ = false;
}

void StandInHost::Send(const std::vector<std::string>& messages) {
    for (const std::string& m : messages) Post(kReceiver, m);
}

}  // namespace platform
