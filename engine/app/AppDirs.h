// AppDirs: where the game keeps saves (data) and settings (config) on desktop.
// Resolved once at start-up by the app from XDG variables or --data-dir, then Ensure'd before use.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class AppDirs {
  public:
    // Returns the value of an environment variable, or null when unset.
    using EnvLookup = std::function<const char*(const char* name)>;

    // data: $XDG_DATA_HOME/deepisle (default ~/.local/share/deepisle);
    // config: $XDG_CONFIG_HOME/deepisle (default ~/.config/deepisle).
    // A non-empty dataDirOverride holds everything: data there, config in its "config" subfolder,
    // so a run with an explicit data dir touches nothing else.
    static AppDirs Resolve(const std::filesystem::path& dataDirOverride = {});
    static AppDirs Resolve(const std::filesystem::path& dataDirOverride, const EnvLookup& env);

    // Creates dir and any missing parents with mode 0700 and checks a file can be written in it.
    // On failure returns false and fills error (when given) with one line naming the dir and cause.
    static bool Ensure(const std::filesystem::path& dir, std::string* error);
    // Ensures both directories; logs and returns false on the first failure.
    bool EnsureAll(std::string* error) const;

    std::filesystem::path dataDir;
    std::filesystem::path configDir;
};

}  // namespace engine
