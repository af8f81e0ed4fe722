#include "engine/app/AppDirs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Describe(int errorNumber) { return std::strerror(errorNumber); }

}  // namespace

AppDirs AppDirs::Resolve(const fs::path& dataDirOverride, const AppDirs& platformDirs) {
    return dataDirOverride.empty() ? platformDirs : InOneFolder(dataDirOverride);
}

AppDirs AppDirs::InOneFolder(const fs::path& dir) {
    AppDirs dirs;
    std::error_code ec;
    fs::path absolute = fs::absolute(dir, ec);
    if (ec) absolute = dir;
    dirs.dataDir = absolute.lexically_normal();
    if (dirs.dataDir.filename().empty()) dirs.dataDir = dirs.dataDir.parent_path();  // "dir/" -> "dir"
    dirs.configDir = dirs.dataDir / "config";
    return dirs;
}

bool AppDirs::Ensure(const fs::path& dir, std::string* error) {
    auto fail = [&](const std::string& cause) {
        if (error != nullptr) *error = "cannot use directory '" + dir.string() + "': " + cause;
        return false;
    };
    if (dir.empty()) return fail("empty path");

    // Walk down from the root, creating each missing component with 0700 so no other user can
    // read saves even when intermediate folders (e.g. ~/.local/share) did not exist yet.
    std::vector<fs::path> missing;
    fs::path probe = dir;
    // Climbs from dir to the nearest existing ancestor, so missing is filled deepest first. With
    // only /home/u present, /home/u/.config/deepisle queues deepisle, then .config, and the
    // reverse loop below creates .config first. A relative path ends at an empty parent.
    while (!probe.empty()) {
        struct stat info {};
        if (stat(probe.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) return fail("'" + probe.string() + "' exists and is not a directory");
            break;
        }
        if (errno == ENOTDIR) return fail("a part of the path is not a directory");
        if (errno != ENOENT) return fail(Describe(errno));
        missing.push_back(probe);
        const fs::path parent = probe.parent_path();
        // The root is its own parent, so without this check the climb would never end there.
        if (parent == probe) break;
        probe = parent;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is accepted because another process may create the folder between the stat and
        // this call.
        if (mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
            return fail("cannot create '" + it->string() + "': " + Describe(errno));
    }

    // Permission bits say little (root ignores them, read-only mounts override them): write a file.
    std::string temp = (dir / ".write-probe-XXXXXX").string();
    // mkstemp writes the chosen name over the X's in place, so temp must be mutable and later
    // names the file to unlink.
    const int fd = mkstemp(temp.data());
    if (fd < 0) return fail("not writable: " + Describe(errno));
    const char byte = 'x';
    const bool wrote = write(fd, &byte, 1) == 1;
    // Saved at once, since close and unlink may overwrite errno before the message is built.
    const int writeErrno = errno;
    close(fd);
    unlink(temp.c_str());
    if (!wrote) return fail("not writable: " + Describe(writeErrno));
    return true;
}

bool AppDirs::EnsureAll(std::string* error) const {
    std::string message;
    for (const fs::path* dir : {&dataDir, &configDir}) {
        // The local message gives the log its text even when the caller passes no error string.
        if (!Ensure(*dir, &message)) {
            Log::Error("AppDirs: {}", message);
            if (error != nullptr) *error = message;
            return false;
        }
    }
    return true;
}

}  // namespace engine
