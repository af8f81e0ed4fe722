/*
 * Builds requests and reports how far a download has come. The factories fill in the address,
 * method, body and headers, and a WebClient later writes the outcome fields that downloadProgress
 * reads.
 */
#include "engine/web/WebRequest.h"

#include <system_error>

namespace engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->url_ = std::move(url);
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->method_ = "POST";
    r->url_ = std::move(url);
    r->body_ = std::move(body);
    if (!contentType.empty()) r->SetRequestHeader("Content-Type", std::move(contentType));
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Download(std::string url, std::filesystem::path file, bool resume) {
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->url_ = std::move(url);
    r->file_ = std::move(file);
    if (resume) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(r->file_, ec);
        // A missing, unreadable or empty file falls back to a plain request for the whole content.
        if (!ec && size > 0) {
            r->resumeFrom_ = size;
            // Offsets start at 0, so with 500 bytes present "bytes=500-" asks for the first
            // missing byte onward.
            r->SetRequestHeader("Range", "bytes=" + std::to_string(size) + "-");
        }
    }
    return r;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    // A repeated name replaces the earlier value; names are compared exactly, including case.
    for (auto& h : headers_)
        if (h.first == name) {
            h.second = std::move(value);
            return;
        }
    headers_.emplace_back(std::move(name), std::move(value));
}

float WebRequest::downloadProgress() const {
    if (result_ == WebResult::Success) return 1.0f;
    if (expected_ == 0) return 0.0f;
    const double p = static_cast<double>(downloadedBytes()) / static_cast<double>(expected_);
    // Held below 1 until the outcome is Success, so all bytes having arrived does not yet read as
    // done.
    return p >= 1.0 ? 0.999f : static_cast<float>(p);
}

}  // namespace engine
