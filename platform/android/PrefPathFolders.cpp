#include "platform/android/PrefPathFolders.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace platform {

std::optional<engine::AppDirs> PrefPathFolders::Resolve() {
    // The organisation part is ignored on Android (the package owns the folder); on other systems it
    // keeps the folder beside the desktop one's name.
    char* path = SDL_GetPrefPath("", "deepisle");
    if (path == nullptr) {
        engine::Log::Error("AppDirs: the system names no private folder: {}", SDL_GetError());
        return std::nullopt;
    }
    engine::AppDirs dirs = engine::AppDirs::InOneFolder(path);
    SDL_free(path);
    return dirs;
}

}  // namespace platform
