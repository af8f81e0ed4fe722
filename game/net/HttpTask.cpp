#include "game/net/HttpTask.h"

#include "engine/core/Time.h"
#include "engine/web/WebModule.h"
#include "game/net/HttpErr.h"

namespace game {
namespace {

HttpMessage MessageForStatus(long status) {
    if (status == 401) return HttpMessage::unauthorized;
    if (status >= 500) return HttpMessage::serverError;
    return HttpMessage::defeated;
}

}  // namespace

engine::Routine HttpTask::Run(HttpErr& httpErr) {
    www = MakeRequest();
    engine::WebModule::Client().Send(www);
    consumeTime += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
    while (!www->isDone()) {
        if (OnContinue) OnContinue(*this);
        // Real time: a paused game must not make every slow answer look like a quick failure.
        consumeTime += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    Finish(httpErr);
}

void HttpTask::Finish(HttpErr& httpErr) {
    if (www->isNetworkError()) {
        if (!httpErr.IsTimeOut(consumeTime, timeout, www->error())) {
            httpErr.Hint("网络超时");
            httpErr.Err(*this);
        }
        message = HttpMessage::err;
        if (OnDefeated) OnDefeated(*this);
        return;
    }
    // An HTTP error status is a failure whatever its body says; the body stays readable.
    if (!ParseAnswer(data(), jsonData)) jsonData = engine::json::Json();
    if (www->isHttpError()) {
        message = MessageForStatus(www->responseCode());
        if (data().empty()) httpErr.Hint("服务器无响应!");
        else httpErr.ErrHint(*this);
        if (OnDefeated) OnDefeated(*this);
        return;
    }
    message = HttpMessage::succeed;
    if (OnFinish) OnFinish(*this);
}

}  // namespace game
