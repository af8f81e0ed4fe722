/*
 * Reads the app's package name and version through the host bridge, starting from the player
 * class's current activity. Each call walks the chain afresh, with nothing cached, and a missing
 * link turns into an empty optional that the public methods replace with an empty string or zero.
 */
#include "game/ads/HostAppInfo.h"

#include <optional>

#include "engine/host/HostBridge.h"

namespace game {
namespace {

std::optional<engine::HostObject> Activity() {
    return engine::HostBridge::Current().GetStaticObject(HostAppInfo::kPlayerClass, "currentActivity");
}

std::optional<engine::HostObject> PackageInfo() {
    engine::HostBridge& bridge = engine::HostBridge::Current();
    const auto activity = Activity();
    if (!activity) return std::nullopt;
    const std::string package = engine::AsText(bridge.Call(*activity, "getPackageName"));
    const engine::HostValue manager = bridge.Call(*activity, "getPackageManager");
    // A reply that holds anything but an object gives a null pointer here, which ends the lookup.
    const auto* pm = std::get_if<engine::HostObject>(&manager);
    if (!pm) return std::nullopt;
    const engine::HostValue info = bridge.Call(*pm, "getPackageInfo", {package, int64_t{0}});
    if (const auto* object = std::get_if<engine::HostObject>(&info)) return *object;
    return std::nullopt;
}

}  // namespace

std::string HostAppInfo::GetPackageName() {
    const auto activity = Activity();
    return activity ? engine::AsText(engine::HostBridge::Current().Call(*activity, "getPackageName")) : std::string{};
}

std::string HostAppInfo::GetVersionName() {
    const auto info = PackageInfo();
    return info ? engine::AsText(engine::HostBridge::Current().Get(*info, "versionName")) : std::string{};
}

int64_t HostAppInfo::GetVersionCode() {
    const auto info = PackageInfo();
    if (!info) return 0;
    const engine::HostValue code = engine::HostBridge::Current().Get(*info, "versionCode");
    // Only a 64-bit integer is accepted; a version code of another type is reported as 0, just
    // like a missing one.
    const auto* number = std::get_if<int64_t>(&code);
    return number ? *number : 0;
}

}  // namespace game
