#include "game/net/HttpErr.h"

#include "engine/core/Log.h"
#include "engine/web/Reachability.h"
#include "engine/web/WebRequest.h"
#include "game/net/HttpTaskBask.h"

namespace game {

bool HttpErr::IsTimeOut(float consumeTime, int timeout, const std::string& err) {
    // Tested first, so being offline is reported as such even when the time has also run out.
    if (!engine::Reachability::IsReachable()) {
        Hint("无网络");
        return true;
    }
    // With a timeout of 5, 4.2 seconds leave 0.8, which counts as a timeout; 3 seconds leave 2,
    // which does not.
    if (static_cast<float>(timeout) - consumeTime < 1.0f || err == engine::kWebTimeoutError) {
        Hint("无法连接服务器");
        return true;
    }
    return false;
}

void HttpErr::Hint(const std::string& text) { engine::Log::Error(text); }

void HttpErr::Err(const HttpTaskBask& task) {
    if (task.quiet) return;
    // A failure with no answer at all says why instead of logging an empty line.
    if (task.data().empty()) {
        const std::string why = task.www ? task.www->error() : std::string();
        engine::Log::Error("{}: {}", engine::Log::Cut(task.url), why.empty() ? "no answer" : why);
        return;
    }
    engine::Log::Error(engine::Log::Cut(task.data()));
}

void HttpErr::ErrHint(const HttpTaskBask& task) {
    if (task.quiet) return;
    const auto& j = task.jsonData;
    if (!j.is_object()) return;
    const auto error = j.find("error");
    if (error == j.end() || !error->is_object()) return;
    const auto message = error->find("message");
    if (message != error->end() && message->is_string()) Hint(engine::Log::Cut(message->get<std::string>()));
}

}  // namespace game
