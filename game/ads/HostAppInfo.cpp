#include "game/ads/HostAppInfo.h"

#include <optional>

#include "engine/host/HostBridge.h"

namespace game {
namespace {

// The host objects of one question, released together when it is answered.
struct HostObjects {
    ~HostObjects() {
        for (auto* object : {&activity, &manager, &info}) engine::HostBridge::Drop(*object);
    }
    std::optional<engine::HostObject> activity, manager, info;
};

std::string PackageName(engine::HostBridge& bridge, const engine::HostObject& activity) {
    return engine::AsText(bridge.Call(activity, "getPackageName", HostAppInfo::kGetPackageName));
}

// The package info's field, read through the activity's package manager.
engine::HostValue PackageInfoField(const char* field, const char* type) {
    engine::HostBridge& bridge = engine::HostBridge::Current();
    HostObjects held;
    held.activity = bridge.GetStaticObject(HostAppInfo::kPlayerClass, "currentActivity", HostAppInfo::kActivityType);
    if (!held.activity) return {};
    const std::string package = PackageName(bridge, *held.activity);
    held.manager = bridge.CallObject(*held.activity, "getPackageManager", HostAppInfo::kGetPackageManager);
    if (!held.manager) return {};
    held.info = bridge.CallObject(*held.manager, "getPackageInfo", HostAppInfo::kGetPackageInfo, {package, int64_t{0}});
    if (!held.info) return {};
    return bridge.Get(*held.info, field, type);
}

}  // namespace

std::string HostAppInfo::GetPackageName() {
    engine::HostBridge& bridge = engine::HostBridge::Current();
    HostObjects held;
    held.activity = bridge.GetStaticObject(kPlayerClass, "currentActivity", kActivityType);
    return held.activity ? PackageName(bridge, *held.activity) : std::string{};
}

std::string HostAppInfo::GetVersionName() {
    return engine::AsText(PackageInfoField("versionName", engine::HostBridge::kText));
}

int64_t HostAppInfo::GetVersionCode() {
    const engine::HostValue code = PackageInfoField("versionCode", "I");
    const auto* number = std::get_if<int64_t>(&code);
    return number ? *number : 0;
}

}  // namespace game
