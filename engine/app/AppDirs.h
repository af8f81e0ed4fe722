// AppDirs: where the game keeps saves (data) and settings (config). The platform says where its private
// folders are; --data-dir puts everything in one folder instead. Resolved once at start-up by the app,
// then Ensure'd before use.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class AppDirs {
public:
    // A non-empty dataDirOverride holds everything: data there, config in its "config" subfolder, so a
    // run with an explicit data dir touches nothing else. An empty one keeps platformDirs.
    static AppDirs Resolve(const std::filesystem::path& dataDirOverride, const AppDirs& platformDirs);
    // Everything in one folder (made absolute): data there, config in its "config" subfolder.
    static AppDirs InOneFolder(const std::filesystem::path& dir);

    // Creates dir and any missing parents with mode 0700 and checks a file can be written in it.
    // On failure returns false and fills error (when given) with one line naming the dir and cause.
    static bool Ensure(const std::filesystem::path& dir, std::string* error);
    // Ensures both directories; logs and returns false on the first failure.
    bool EnsureAll(std::string* error) const;

    std::filesystem::path dataDir;
    std::filesystem::path configDir;
};

}  // namespace engine
