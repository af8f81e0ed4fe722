#include "game/net/HttpTaskBask.h"

#include "engine/web/WebRequest.h"

namespace game {

const std::string& HttpTaskBask::datas() const {
    // Static, so the returned reference stays valid for a task whose request has not been made
    // yet.
    static const std::string empty;
    return www ? www->text() : empty;
}

bool HttpTaskBask::ParseAnswer(std::string_view text, engine::json::Json& out, std::string* error) {
    return engine::json::ParseBounded(text, out, kAnswerBytes, kAnswerDepth, error);
}

std::shared_ptr<engine::WebRequest> HttpTaskBask::MakeRequest() const {
    std::shared_ptr<engine::WebRequest> r;
    if (type == NetworkTaskType::post)
        r = engine::WebRequest::Post(url, rawBody.empty() ? formData.ToText() : rawBody, contentType);
    else r = engine::WebRequest::Get(url);
    for (const auto& [name, value] : headers) r->SetRequestHeader(name, value);
    r->timeout = timeout;
    return r;
}

}  // namespace game
