// DesktopPlatform: the game on a Linux desktop: an SDL window (when a display is named), XDG folders and
// content read from the source tree's folder. Made by the app at start-up.
#pragma once

#include "engine/app/Platform.h"

namespace platform {

class DesktopPlatform final : public engine::Platform {
public:
    std::string_view Name() const override { return "desktop"; }
    engine::AppDirs PrivateFolders() const override;
    std::filesystem::path ContentDir(const std::filesystem::path& builtIn) const override { return builtIn; }
    std::shared_ptr<const engine::FileReader> Files() const override;
    bool DisplayAvailable() const override;
    std::unique_ptr<engine::Window> CreateWindow() const override;
};

}  // namespace platform
