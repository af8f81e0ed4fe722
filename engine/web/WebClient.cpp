#include "engine/web/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/web/Reachability.h"

namespace engine {

// What one exchange needs while it runs. The two flags record why a write function stopped curl,
// since curl itself reports just a general write error.
struct WebClient::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::FILE* file = nullptr;
    bool tooBig = false;
    bool writeFailed = false;
};

namespace {

void GlobalInit() {
    // Several clients may exist, but curl's global setup must run once, before other curl calls.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

size_t WebClient::WriteToMemory(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string& answer = t->request->answer_;
    // Checked before appending, so the text never passes the limit; an answer of exactly 8388608
    // bytes still fits.
    if (answer.size() + n > WebClient::kMaxAnswerBytes) {
        t->tooBig = true;
        return 0;  // makes curl stop with a write error
    }
    answer.append(data, n);
    t->request->received_ += n;
    return n;
}

size_t WebClient::WriteToFile(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) return WriteToMemory(data, size, count, user);  // an error page is not the file
    if (!t->file) {
        // The first bytes of the body: a resumed download continues only if the server sent the
        // asked-for range; a whole answer (200) starts the file over.
        const bool append = t->request->resumeFrom_ > 0 && status == 206;
        if (!append) t->request->resumeFrom_ = 0;
        t->file = std::fopen(t->request->file_.c_str(), append ? "ab" : "wb");
        if (!t->file) {
            t->writeFailed = true;
            return 0;
        }
        curl_off_t length = -1;
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length >= 0) t->request->expected_ = t->request->resumeFrom_ + static_cast<uint64_t>(length);
    }
    if (std::fwrite(data, 1, n, t->file) != n) {
        t->writeFailed = true;
        return 0;
    }
    t->request->received_ += n;
    return n;
}

WebClient::WebClient() {
    GlobalInit();
    multi_ = curl_multi_init();
}

WebClient::~WebClient() {
    for (auto& t : transfers_) {
        // An easy handle must leave the multi handle before it is cleaned up, and the multi handle
        // goes last.
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headers);
        if (t->file) std::fclose(t->file);
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

bool WebClient::IsAllowedUrl(const std::string& url, std::string* why) {
    CURLU* u = curl_url();
    const bool parsed = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    char* host = nullptr;
    if (parsed) {
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(u, CURLUPART_HOST, &host, 0);
    }
    const std::string s = scheme ? scheme : "";
    const std::string h = host ? host : "";
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    std::string reason;
    if (!parsed || h.empty()) reason = "not a URL";
    else if (s == "http" && h != "127.0.0.1") reason = "plain http only to 127.0.0.1";
    else if (s != "http" && s != "https") reason = "only http and https";
    if (why) *why = reason;
    return reason.empty();
}

void WebClient::Send(const std::shared_ptr<WebRequest>& request) {
    if (!request || request->sent_) return;
    request->sent_ = true;
    std::string why;
    if (!IsAllowedUrl(request->url_, &why)) {
        Log::Warning("Web request refused ({})", why);
        request->result_ = WebResult::ConnectionError;
        request->error_ = "Refused URL: " + why;
        return;
    }
    if (Reachability::IsOffline()) {
        request->result_ = WebResult::ConnectionError;
        request->error_ = "Cannot resolve destination host";
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    CURL* e = curl_easy_init();
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, request->url_.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (!request->allowProxy || request->url_.rfind("http://", 0) == 0) {
        // An empty proxy turns off the environment's; "*" keeps every host off any proxy list.
        curl_easy_setopt(e, CURLOPT_PROXY, "");
        curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    }
    if (request->timeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request->timeout) * 1000L);
    if (request->method_ == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, request->body_.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body_.size()));
    }
    for (const auto& [name, value] : request->headers_)
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    // curl would otherwise wait for a "100 Continue" before sending a larger body.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, request->isDownload() ? &WriteToFile : &WriteToMemory);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    transfers_.push_back(std::move(t));
}

void WebClient::Poll() {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // Finish removes the handle, which makes msg invalid, so the result is passed by value and
        // msg is not touched again.
        if (t) Finish(*t, msg->data.result);
    }
}

void WebClient::Finish(Transfer& t, int curlCode) {
    WebRequest& r = *t.request;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.responseCode_ = status;
    const auto code = static_cast<CURLcode>(curlCode);
    if (t.file) {
        std::fclose(t.file);
        t.file = nullptr;
    }
    // Only a 2xx is an answer: an informational or redirect status carries no record the caller
    // asked for, whatever its body looks like.
    if (code == CURLE_OK && (status < 200 || status > 299)) {
        r.result_ = WebResult::ProtocolError;
        r.error_ = "HTTP/1.1 " + std::to_string(status);
    } else if (code == CURLE_OK) {
        r.result_ = WebResult::Success;
    } else {
        r.result_ = WebResult::ConnectionError;
        if (code == CURLE_OPERATION_TIMEDOUT) r.error_ = kWebTimeoutError;
        else if (t.tooBig) r.error_ = "Answer too large";
        else if (t.writeFailed) r.error_ = "Cannot write the download file";
        else r.error_ = curl_easy_strerror(code);
    }
    if (r.result_ == WebResult::Success && r.isDownload() && r.expected_ == 0) r.expected_ = r.downloadedBytes();
    auto* multi = static_cast<CURLM*>(multi_);
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headers);
    t.easy = nullptr;
    t.headers = nullptr;
    transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(),
                                    [&](const std::unique_ptr<Transfer>& p) { return p.get() == &t; }),
                     transfers_.end());
}

// Does nothing for a request without a running transfer, so a finished outcome is not overwritten.
void WebClient::Abort(const std::shared_ptr<WebRequest>& request) {
    for (auto& t : transfers_)
        if (t->request == request) {
            Finish(*t, CURLE_ABORTED_BY_CALLBACK);
            // Replaces the curl text that Finish stored. The return is needed as well, since
            // Finish has erased from the vector being looped over.
            request->error_ = "Request aborted";
            return;
        }
}

size_t WebClient::ActiveCount() const { return transfers_.size(); }

}  // namespace engine
