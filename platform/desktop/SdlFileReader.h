// SdlFileReader: reads files through SDL_RWops. On desktop that is the file system; on a phone a
// relative path is read out of the package's assets and an absolute one from the app's own folders,
// with the very same call. Installed as the run's FileReader by the platform; read on the main thread.
#pragma once

#include "engine/core/FileReader.h"

namespace platform {

class SdlFileReader final : public engine::FileReader {
public:
    bool Read(const std::filesystem::path& path, std::string& out, std::string* error,
              std::size_t maxBytes = kMaxBytes) const override;
};

}  // namespace platform
