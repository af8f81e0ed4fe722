// NetworkManage: the game's web requests, one sequential HttpLayer per kind of traffic. Lives on
// the persistent object for the whole run, made on first use; requests and callbacks on the main loop.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/flow/MonoSingleton.h"
#include "game/net/DownLoadTask.h"
#include "game/net/HttpLayer.h"
#include "game/net/HttpTask.h"

namespace game {

class NetworkManage : public MonoSingleton<NetworkManage> {
public:
    static constexpr int timeout = 5;
    static constexpr int maxLayer = 10;

    using Callback = HttpTaskBask::Callback;

    std::shared_ptr<HttpTask> Get(Callback onFinish, Callback onDefeated, const std::string& url,
                                  int timeout = NetworkManage::timeout, HttpLayerType layer = HttpLayerType::ordinary);
    std::shared_ptr<HttpTask> Get(Callback onFinish, Callback onDefeated, Callback onContinue, const std::string& url,
                                  int timeout = NetworkManage::timeout, HttpLayerType layer = HttpLayerType::ordinary);
    std::shared_ptr<HttpTask> Post(const HttpForm& form, const std::string& url, Callback onFinish, Callback onDefeated,
                                   int timeout = NetworkManage::timeout, HttpLayerType layer = HttpLayerType::ordinary);
    std::shared_ptr<HttpTask> Post(const HttpForm& form, const std::string& url, Callback onFinish, Callback onDefeated,
                                   Callback onContinue, int timeout = NetworkManage::timeout,
                                   HttpLayerType layer = HttpLayerType::ordinary);
    std::shared_ptr<DownLoadTask> DownLoadRes(const std::string& url, const std::string& savePath,
                                              DownLoadBase::Callback onContinue, DownLoadBase::Callback onFinish,
                                              int timeout = NetworkManage::timeout,
                                              HttpLayerType layer = HttpLayerType::dowLoadRes);
    // Queues a task the caller built itself (its own headers or body). A refused layer fails it.
    void Send(const std::shared_ptr<HttpTask>& task, HttpLayerType layer = HttpLayerType::ordinary);

    // The layer of that type, made on first request; null (with a log line) past maxLayer layers.
    HttpLayer* GetLayer(HttpLayerType layer);
    size_t LayerCount() const { return layers.size(); }

private:
    std::map<HttpLayerType, std::unique_ptr<HttpLayer>> layers;
};

}  // namespace game
