// HostAppInfo: the installed app's package and version, asked of the phone host the way the
// platform answers it (current activity → package manager → package info). Static; main loop.
// A host that lacks any step yields an empty name and code 0. Every host object it is handed is
// released before it returns.
#pragma once

#include <cstdint>
#include <string>

namespace game {

class HostAppInfo {
public:
    static constexpr const char* kPlayerClass = "com.corvane.player.CorvanePlayer";
    static constexpr const char* kActivityType = "Landroid/app/Activity;";
    static constexpr const char* kGetPackageName = "()Ljava/lang/String;";
    static constexpr const char* kGetPackageManager = "()Landroid/content/pm/PackageManager;";
    static constexpr const char* kGetPackageInfo = "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;";

    static std::string GetPackageName();
    static std::string GetVersionName();
    static int64_t GetVersionCode();
};

}  // namespace game
