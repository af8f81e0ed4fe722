// WebClient: the engine's HTTP client over libcurl's multi interface. Owned by the WebModule of a
// Runtime (or by a test); Poll() is called once per frame on the main loop and never blocks.
// Only HTTPS leaves the machine, with certificate and host checks on; plain HTTP goes to 127.0.0.1 only.
// No proxy carries a request unless the request allows it, and a plain one never.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/web/WebRequest.h"

namespace engine {

class WebClient {
public:
    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts the exchange; it progresses in Poll(). A URL that is not allowed, or a send while the
    // device is offline, fails at once as a network error without any traffic.
    void Send(const std::shared_ptr<WebRequest>& request);
    // Moves every exchange on as far as it can without waiting, and fills in the finished ones.
    void Poll();
    // Ends an exchange early as a network error ("Request aborted").
    void Abort(const std::shared_ptr<WebRequest>& request);
    size_t ActiveCount() const;

    // Whether a URL may be requested: https://, or http:// to 127.0.0.1. Fills `why` when not.
    static bool IsAllowedUrl(const std::string& url, std::string* why = nullptr);
    // An answer kept in memory stops growing here; bigger answers fail as network errors.
    static constexpr size_t kMaxAnswerBytes = 8u << 20;

private:
    struct Transfer;
    static size_t WriteToMemory(char* data, size_t size, size_t count, void* user);
    static size_t WriteToFile(char* data, size_t size, size_t count, void* user);
    void Finish(Transfer& transfer, int curlCode);

    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
