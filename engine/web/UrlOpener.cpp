/*
 * Holds the one opener the process uses and the URL check for it. Slot creates a recording opener
 * on first use, Current hands out what is installed and Install swaps it. The recording opener
 * checks each URL before keeping it.
 */
#include "engine/web/UrlOpener.h"

#include <curl/curl.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::shared_ptr<UrlOpener>& Slot() {
    static std::shared_ptr<UrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    return opener;
}

}  // namespace

// The slot holds the ownership; a caller that keeps this reference past an Install may be left
// with a destroyed opener.
UrlOpener& UrlOpener::Current() { return *Slot(); }

void UrlOpener::Install(std::shared_ptr<UrlOpener> opener) {
    Slot() = opener ? std::move(opener) : std::make_shared<RecordingUrlOpener>();
}

bool UrlOpener::IsOpenable(const std::string& url) {
    CURLU* u = curl_url();
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    char* host = nullptr;
    if (ok) {
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(u, CURLUPART_HOST, &host, 0);
    }
    // The pointers stay null when parsing or a lookup fails, so they are tested before being read.
    ok = ok && scheme && std::string(scheme) == "https" && host && *host;
    // The strings belong to libcurl's allocator and must go back through curl_free, which accepts
    // null.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return ok;
}

bool RecordingUrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Warning("Not opening a page that is not https: {}", url);
        return false;
    }
    opened.push_back(url);
    Log::Info("Page to open: {}", url);
    return true;
}

}  // namespace engine
