// PrefPathFolders: a phone's private folders for saves and settings, from SDL_GetPrefPath (the app's
// internal storage on Android, which no other app reads). Asked once at start-up by the phone platform.
#pragma once

#include <optional>

#include "engine/app/AppDirs.h"

namespace platform {

class PrefPathFolders {
public:
    // data: the pref path itself; config: its "config" subfolder. Nothing (logged) when SDL has none.
    static std::optional<engine::AppDirs> Resolve();
};

}  // namespace platform
