#include "game/net/NetworkManage.h"

#include "engine/core/Log.h"
#include "game/flow/MainThreadCallTools.h"

namespace game {
namespace {

std::shared_ptr<HttpTask> MakeTask(NetworkTaskType type, const std::string& url, int timeout,
                                   HttpTaskBask::Callback onFinish, HttpTaskBask::Callback onDefeated,
                                   HttpTaskBask::Callback onContinue) {
    auto task = std::make_shared<HttpTask>();
    task->type = type;
    task->url = url;
    task->timeout = timeout;
    task->OnFinish = std::move(onFinish);
    task->OnDefeated = std::move(onDefeated);
    task->OnContinue = std::move(onContinue);
    return task;
}

}  // namespace

// An existing layer is looked up before the limit is tested, so reaching the limit refuses new
// types but not known ones: with maxLayer at 10 and ten layers made, those ten are still found and
// an eleventh type gets null. The map keeps ownership, so the returned pointer is borrowed and
// must not be deleted.
HttpLayer* NetworkManage::GetLayer(HttpLayerType layer) {
    auto it = layers.find(layer);
    if (it != layers.end()) return it->second.get();
    if (static_cast<int>(layers.size()) >= maxLayer) {
        engine::Log::Error("用了太多通道: layer {} refused", static_cast<int>(layer));
        return nullptr;
    }
    return layers.emplace(layer, std::make_unique<HttpLayer>()).first->second.get();
}

void NetworkManage::Send(const std::shared_ptr<HttpTask>& task, HttpLayerType layer) {
    HttpLayer* l = GetLayer(layer);
    if (!l) {
        // Told on the next frame, as any answer would be, so callers see one order of events.
        task->message = HttpMessage::err;
        // The lambda captures the shared pointer by value, which keeps the task alive until the
        // deferred call runs, even if the caller drops its own copy. OnDefeated may be empty,
        // hence the test.
        MainThreadCallTools::Instance()->ExecAction([task] {
            if (task->OnDefeated) task->OnDefeated(*task);
        });
        return;
    }
    l->StartQueueTask({task});
}

std::shared_ptr<HttpTask> NetworkManage::Get(Callback onFinish, Callback onDefeated, const std::string& url,
                                             int timeout, HttpLayerType layer) {
    // The empty third callback selects the six-argument overload, where the request is logged and
    // the task is built, so a request is logged once whichever overload was called.
    return Get(std::move(onFinish), std::move(onDefeated), {}, url, timeout, layer);
}

std::shared_ptr<HttpTask> NetworkManage::Get(Callback onFinish, Callback onDefeated, Callback onContinue,
                                             const std::string& url, int timeout, HttpLayerType layer) {
    engine::Log::Info("Get：" + url);
    auto task =
        MakeTask(NetworkTaskType::get, url, timeout, std::move(onFinish), std::move(onDefeated), std::move(onContinue));
    Send(task, layer);
    return task;
}

std::shared_ptr<HttpTask> NetworkManage::Post(const HttpForm& form, const std::string& url, Callback onFinish,
                                              Callback onDefeated, int timeout, HttpLayerType layer) {
    return Post(form, url, std::move(onFinish), std::move(onDefeated), {}, timeout, layer);
}

std::shared_ptr<HttpTask> NetworkManage::Post(const HttpForm& form, const std::string& url, Callback onFinish,
                                              Callback onDefeated, Callback onContinue, int timeout,
                                              HttpLayerType layer) {
    engine::Log::Info("Post：" + url);
    auto task = MakeTask(NetworkTaskType::post, url, timeout, std::move(onFinish), std::move(onDefeated),
                         std::move(onContinue));
    // The form must be on the task before Send, because once queued the task belongs to the
    // layer's schedule.
    task->formData = form;
    Send(task, layer);
    return task;
}

std::shared_ptr<DownLoadTask> NetworkManage::DownLoadRes(const std::string& url, const std::string& savePath,
                                                         DownLoadBase::Callback onContinue,
                                                         DownLoadBase::Callback onFinish, int timeout,
                                                         HttpLayerType layer) {
    engine::Log::Info("资源下载：" + url);
    auto task = std::make_shared<DownLoadTask>();
    task->downPath = url;
    task->saveFilePath = savePath;
    task->timeout = timeout;
    task->OnContinue = std::move(onContinue);
    task->OnFinish = std::move(onFinish);
    if (HttpLayer* l = GetLayer(layer)) l->StartQueueTask({task});
    return task;
}

}  // namespace game
