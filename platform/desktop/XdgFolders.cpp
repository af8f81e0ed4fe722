#include "platform/desktop/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace platform {

namespace fs = std::filesystem;
namespace Log = engine::Log;

namespace {

constexpr const char* kAppFolder = "deepisle";

// XDG base directories must be absolute; a relative or empty value is ignored.
fs::path XdgBase(const XdgFolders::EnvLookup& env, const char* variable, const fs::path& home,
                 const fs::path& fallback) {
    const char* value = env(variable);
    if (value != nullptr && value[0] != '\0') {
        const fs::path path(value);
        if (path.is_absolute()) return path;
        Log::Warning("AppDirs: ignoring relative {}='{}'", variable, value);
    }
    return home / fallback;
}

fs::path HomeDir(const XdgFolders::EnvLookup& env) {
    const char* home = env("HOME");
    if (home != nullptr && home[0] != '\0') return fs::path(home);
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return fs::path(entry->pw_dir);
    Log::Warning("AppDirs: HOME is unset and the user has no home entry; using the current directory");
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    return ec ? fs::path("/tmp") : here;
}

}  // namespace

engine::AppDirs XdgFolders::Resolve() {
    return Resolve([](const char* name) -> const char* { return std::getenv(name); });
}

engine::AppDirs XdgFolders::Resolve(const EnvLookup& env) {
    engine::AppDirs dirs;
    const fs::path home = HomeDir(env);
    dirs.dataDir = XdgBase(env, "XDG_DATA_HOME", home, ".local/share") / kAppFolder;
    dirs.configDir = XdgBase(env, "XDG_CONFIG_HOME", home, ".config") / kAppFolder;
    return dirs;
}

}  // namespace platform
