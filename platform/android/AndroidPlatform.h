// AndroidPlatform: the game on a phone: SDL's window over the activity, the app's private folder from
// SDL_GetPrefPath, and the content read out of the package's assets. Made by the app at start-up in a
// phone build.
#pragma once

#include "engine/app/Platform.h"

namespace platform {

class AndroidPlatform final : public engine::Platform {
public:
    std::string_view Name() const override { return "android"; }
    engine::AppDirs PrivateFolders() const override;
    // The content sits at the root of the package's assets: paths stay relative, and SDL_RWFromFile
    // reads a relative path from there.
    std::filesystem::path ContentDir(const std::filesystem::path&) const override { return {}; }
    std::shared_ptr<const engine::FileReader> Files() const override;
    bool DisplayAvailable() const override { return true; }
    std::unique_ptr<engine::Window> CreateWindow() const override;
};

}  // namespace platform
