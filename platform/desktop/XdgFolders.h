// XdgFolders: the desktop's private folders for saves and settings, from the XDG base directories.
// Asked once at start-up by the desktop platform.
#pragma once

#include <functional>

#include "engine/app/AppDirs.h"

namespace platform {

class XdgFolders {
public:
    // Returns the value of an environment variable, or null when unset.
    using EnvLookup = std::function<const char*(const char* name)>;

    // data: $XDG_DATA_HOME/deepisle (default ~/.local/share/deepisle);
    // config: $XDG_CONFIG_HOME/deepisle (default ~/.config/deepisle).
    static engine::AppDirs Resolve();
    static engine::AppDirs Resolve(const EnvLookup& env);
};

}  // namespace platform
