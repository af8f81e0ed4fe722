#include "platform/android/AndroidPlatform.h"

#include "platform/android/PrefPathFolders.h"
#include "platform/desktop/SdlFileReader.h"
#include "platform/desktop/SdlWindow.h"

namespace platform {

engine::AppDirs AndroidPlatform::PrivateFolders() const {
    // Without a pref path the saves go where the process runs rather than nowhere; Ensure then says
    // plainly whether that can be written.
    return PrefPathFolders::Resolve().value_or(engine::AppDirs::InOneFolder("."));
}

std::shared_ptr<const engine::FileReader> AndroidPlatform::Files() const { return std::make_shared<SdlFileReader>(); }

std::unique_ptr<engine::Window> AndroidPlatform::CreateWindow() const { return std::make_unique<SdlWindow>(); }

}  // namespace platform
