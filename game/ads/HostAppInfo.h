// HostAppInfo: the installed app's package and version, asked of the phone host the way the
// platform answers it (current activity → package manager → package info). Static; main loop.
// A host that lacks any step yields an empty name and code 0.
#pragma once

#include <cstdint>
#include <string>

namespace game {

class HostAppInfo {
public:
    static constexpr const char* kPlayerClass = "CorvanePlayer";

    static std::string GetPackageName();
    static std::string GetVersionName();
    static int64_t GetVersionCode();
};

}  // namespace game
