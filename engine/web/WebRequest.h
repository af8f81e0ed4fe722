// WebRequest: one HTTP exchange (GET, POST, resumable download) and, once sent, its outcome.
// Made by game or engine code, sent through a WebClient, polled on the main loop; never blocks.
// A network failure (no connection, timeout, cut answer) is told apart from an HTTP error status.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class WebResult {
    InProgress,
    Success,
    ConnectionError,  // nothing usable came back: refused, unreachable, timed out, cut short
    ProtocolError,    // the server answered with an HTTP error status (its body is kept)
};

// The error text of a request that ran out of time.
inline constexpr const char* kWebTimeoutError = "Request timeout";

class WebRequest {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
    // Writes the answer into `file`. With resume set and bytes already in the file, asks only for
    // the rest ("Range: bytes=N-"); a server that ignores the range makes the file start over.
    static std::shared_ptr<WebRequest> Download(std::string url, std::filesystem::path file, bool resume);

    void SetRequestHeader(std::string name, std::string value);
    // Whole seconds for the whole exchange; 0 waits as long as the server keeps the line open.
    int timeout = 0;
    // Whether the environment's proxy (http_proxy, ALL_PROXY ...) may carry this request. Off unless
    // the platform asks for it: a proxy sees every byte of a plain request and can answer in the
    // server's place. A plain request to 127.0.0.1 never goes through one either way.
    bool allowProxy = false;

    const std::string& method() const { return method_; }
    const std::string& url() const { return url_; }
    const std::string& body() const { return body_; }
    const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
    bool isDownload() const { return !file_.empty(); }
    const std::filesystem::path& file() const { return file_; }
    uint64_t resumeFrom() const { return resumeFrom_; }

    // Outcome, filled by the client while it polls.
    bool isDone() const { return result_ != WebResult::InProgress; }
    WebResult result() const { return result_; }
    bool isNetworkError() const { return result_ == WebResult::ConnectionError; }
    bool isHttpError() const { return result_ == WebResult::ProtocolError; }
    long responseCode() const { return responseCode_; }
    const std::string& error() const { return error_; }
    // The answer's bytes (the body of an error answer too). Empty for downloads.
    const std::string& text() const { return answer_; }
    // Bytes in the download file so far (resumed bytes included) and the expected total (0: unknown).
    uint64_t downloadedBytes() const { return resumeFrom_ + received_; }
    uint64_t expectedBytes() const { return expected_; }
    // 0..1; 1 once done.
    float downloadProgress() const;
    bool wasSent() const { return sent_; }

private:
    friend class WebClient;
    WebRequest() = default;

    std::string method_ = "GET";
    std::string url_;
    std::string body_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::filesystem::path file_;
    uint64_t resumeFrom_ = 0;

    WebResult result_ = WebResult::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string answer_;
    uint64_t received_ = 0;
    uint64_t expected_ = 0;
    bool sent_ = false;
};

}  // namespace engine
