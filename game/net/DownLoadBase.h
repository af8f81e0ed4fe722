// DownLoadBase: a file download of the HTTP task layer, written into the game's data directory
// and resumed from the bytes already there. Owned by its layer until done; main loop only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/net/INetworkTask.h"

namespace engine {
class WebRequest;
}

namespace game {

class DownLoadBase : public INetworkTask {
public:
    using Callback = std::function<void(DownLoadBase&)>;

    NetworkTaskType taskType = NetworkTaskType::downLoadRes;
    std::string downPath;      // URL
    std::string saveFilePath;  // as asked, relative to the data directory
    std::string fileName, pathName, postfix;
    uint64_t sumLength = 0, nowLength = 0;
    float kb = 0;
    bool isDone = false;
    float totalScends = 0;
    int timeout = 5;
    Callback OnContinue;
    Callback OnFinish;

    float DownloadProgress() const;
    std::shared_ptr<engine::WebRequest> www;

    // Where downloads may be written; the app sets it to its data directory at start-up.
    static inline std::filesystem::path dataDirectory;
    // The file a save path names inside the data directory, or empty when the path would leave it
    // (absolute, "..", a link out) or no data directory is known.
    static std::filesystem::path ResolveInsideDataDirectory(const std::string& savePath);

    NetworkTaskType GetTaskType() const override { return taskType; }
    const std::string& GetUrl() const override { return downPath; }
    const HttpForm* GetFormData() const override { return nullptr; }
};

}  // namespace game
