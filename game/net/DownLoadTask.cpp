/*
 * Runs one download as a routine: it settles the target file, sends the request, then wakes once a
 * frame to copy the byte counts until the request is done. Success sets isDone and calls OnFinish.
 * A refused path or a failed request ends in a log hint alone, so isDone stays false and OnFinish
 * is not called.
 */
#include "game/net/DownLoadTask.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/web/WebModule.h"
#include "game/net/HttpErr.h"

namespace game {

engine::Routine DownLoadTask::Run(HttpErr& httpErr) {
    const auto file = ResolveInsideDataDirectory(saveFilePath);
    if (file.empty()) {
        httpErr.Hint("-----> 下载路径不在数据目录内: " + saveFilePath);
        co_return;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    fileName = file.stem().string();
    postfix = file.extension().string();
    pathName = file.parent_path().string();
    www = engine::WebRequest::Download(downPath, file, true);
    www->timeout = timeout;
    isdown = true;
    starttime = engine::Time::realtimeSinceStartup();
    engine::WebModule::Client().Send(www);
    while (true) {
        co_await engine::NextFrame{};
        totalScends += engine::Time::unscaledDeltaTime();
        // The counts are copied before the done check, so OnFinish already sees the final numbers.
        sumLength = www->expectedBytes();
        nowLength = www->downloadedBytes();
        kb = static_cast<float>(nowLength) / 1024.0f;
        if (!www->isDone()) {
            if (OnContinue && DownloadProgress() < 1.0f) OnContinue(*this);
            continue;
        }
        if (www->isNetworkError() || www->isHttpError()) {
            if (!httpErr.IsTimeOut(totalScends, timeout, www->error())) httpErr.Hint("-----> " + www->error());
            break;
        }
        isDone = true;
        engine::Log::Info("-----> 下载完成！");
        if (OnFinish) OnFinish(*this);
        break;
    }
    isdown = false;
}

}  // namespace game
