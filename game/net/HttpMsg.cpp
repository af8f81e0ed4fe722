#include "game/net/HttpMsg.h"

#include "game/net/HttpErr.h"

namespace game {

HttpTaskBask::Callback HttpMsg::Envelope(HttpTaskBask::Callback onFinish, HttpTaskBask::Callback onDefeated) {
    return [onFinish = std::move(onFinish), onDefeated = std::move(onDefeated)](HttpTaskBask& task) {
        Open(task, onFinish, onDefeated);
    };
}

void HttpMsg::Open(HttpTaskBask& task, const HttpTaskBask::Callback& onFinish,
                   const HttpTaskBask::Callback& onDefeated) {
    engine::json::Json answer;
    const bool parsed = HttpTaskBask::ParseAnswer(task.data(), answer) && answer.is_object();
    const auto code = parsed ? answer.find("code") : answer.end();
    // An answer without a readable code of 0 is no success: the caller takes its safe path.
    const bool ok = parsed && code != answer.end() && code->is_number_integer() && code->get<long long>() == 0;
    if (!ok) {
        task.message = HttpMessage::defeated;
        task.jsonData = parsed ? answer : engine::json::Json();
        if (onDefeated) onDefeated(task);
        HttpErr().ErrHint(task);
        return;
    }
    task.message = HttpMessage::succeed;
    const auto data = answer.find("data");
    task.jsonData = data != answer.end() ? *data : answer;
    if (onFinish) onFinish(task);
}

}  // namespace game
