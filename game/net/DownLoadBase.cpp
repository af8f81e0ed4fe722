/*
 * Reports how far a download has come, and turns a requested save path into a real one under the
 * data directory, with an empty path as the refusal.
 */
#include "game/net/DownLoadBase.h"

#include "engine/web/WebRequest.h"

namespace game {

float DownLoadBase::DownloadProgress() const {
    if (isDone) return 1.0f;
    return www ? www->downloadProgress() : 0.0f;
}

std::filesystem::path DownLoadBase::ResolveInsideDataDirectory(const std::string& savePath) {
    namespace fs = std::filesystem;
    if (dataDirectory.empty() || savePath.empty()) return {};
    const fs::path asked = fs::path(savePath).lexically_normal();
    if (asked.is_absolute() || asked.has_root_name() || asked.empty()) return {};
    for (const auto& part : asked)
        if (part == "..") return {};
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(dataDirectory, ec);
    if (ec) return {};
    // Links inside the data directory must not lead out of it either.
    const fs::path target = fs::weakly_canonical(root / asked, ec);
    if (ec) return {};
    // With root /data, a target of /data/a/b gives a/b and passes, while a link that resolves to
    // /other gives ../other and is refused.
    const auto rel = target.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return {};
    return target;
}

}  // namespace game
