#include "platform/desktop/DesktopPlatform.h"

#include "platform/desktop/SdlFileReader.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/desktop/XdgFolders.h"

namespace platform {

engine::AppDirs DesktopPlatform::PrivateFolders() const { return XdgFolders::Resolve(); }

std::shared_ptr<const engine::FileReader> DesktopPlatform::Files() const { return std::make_shared<SdlFileReader>(); }

bool DesktopPlatform::DisplayAvailable() const { return SdlWindow::DisplayAvailable(); }

std::unique_ptr<engine::Window> DesktopPlatform::CreateWindow() const { return std::make_unique<SdlWindow>(); }

}  // namespace platform
