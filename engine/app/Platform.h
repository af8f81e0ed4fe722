// Platform: what one operating system supplies to the game: its window and GL context, its private
// folders for saves, and the reader its content comes through. The app picks one at start-up and owns it
// for the run; nothing in the engine or the game asks which one it is.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/app/AppDirs.h"
#include "engine/app/Window.h"
#include "engine/core/FileReader.h"

namespace engine {

class Platform {
public:
    virtual ~Platform() = default;

    // "desktop" or "android", for the log.
    virtual std::string_view Name() const = 0;
    // The platform's private folders for saves and settings (before any --data-dir).
    virtual AppDirs PrivateFolders() const = 0;
    // Where the content is read from, given the folder the command line (or the build) names: that
    // folder on desktop, the package's own assets (an empty path: paths stay relative) on a phone.
    virtual std::filesystem::path ContentDir(const std::filesystem::path& builtIn) const = 0;
    // Reads content and small files; installed as the FileReader for the run.
    virtual std::shared_ptr<const FileReader> Files() const = 0;
    // A screen can be opened (desktop: a display is named and video starts; a phone always has one).
    virtual bool DisplayAvailable() const = 0;
    virtual std::unique_ptr<Window> CreateWindow() const = 0;
};

}  // namespace engine
