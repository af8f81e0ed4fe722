// HttpTaskBask: a GET or POST task of the HTTP task layer with its callbacks and its answer.
// Made by NetworkManage (or a caller that needs its own headers), owned by its layer until done.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "game/net/HttpForm.h"
#include "game/net/INetworkTask.h"

namespace engine {
class WebRequest;
}

namespace game {

class HttpTaskBask : public INetworkTask {
public:
    using Callback = std::function<void(HttpTaskBask&)>;

    NetworkTaskType type = NetworkTaskType::get;
    std::shared_ptr<engine::WebRequest> www;
    std::string url;
    HttpForm formData;
    int timeout = 5;
    Callback OnContinue;
    Callback OnFinish;
    Callback OnDefeated;
    engine::json::Json jsonData;
    HttpMessage message = HttpMessage::err;

    // A POST normally sends formData as JSON; a caller may send its own body and content type
    // (a form-encoded body) and extra headers instead.
    std::string rawBody;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    // The request or its answer may carry personal data: neither is ever logged.
    bool quiet = false;

    // What an answer of the game's services may weigh and how deep it may nest: the real ones are a
    // few hundred bytes, two levels deep. Anything beyond is refused before it is parsed.
    static constexpr size_t kAnswerBytes = 256u << 10;
    static constexpr int kAnswerDepth = 16;
    // Parses an answer within those bounds; false (and `out` untouched) otherwise.
    static bool ParseAnswer(std::string_view text, engine::json::Json& out, std::string* error = nullptr);

    // The answer's bytes, and the same bytes as UTF-8 text.
    const std::string& datas() const;
    const std::string& data() const { return datas(); }

    NetworkTaskType GetTaskType() const override { return type; }
    const std::string& GetUrl() const override { return url; }
    const HttpForm* GetFormData() const override { return type == NetworkTaskType::post ? &formData : nullptr; }

protected:
    // Makes the engine request this task describes.
    std::shared_ptr<engine::WebRequest> MakeRequest() const;
};

}  // namespace game
