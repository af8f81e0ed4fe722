#include "platform/desktop/host/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace platform {

bool SdlUrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        engine::Log::Warning("Not opening a page that is not https: {}", url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::Log::Warning("The system could not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
