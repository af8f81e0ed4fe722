// ServicesServer: the local stand-in for the publisher's web services, on 127.0.0.1. Speaks every
// endpoint the game calls and checks what a real service would: the app code of the identity API,
// the form body, the number's format and check character, the report's signature. Never logs a
// name or a number. Owned by deepisle-services' main() or a test; serves on its own thread.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace deepisle {

struct ServicesAnswers {
    bool authentication = true;
    bool antiAddiction = true;
    bool halfScreenAdvert = true;
    bool fullScreenAdvert = false;
    bool envelope = false;  // the switch and holiday records inside {"code":0,"data":...}
    bool vacation = false;
    bool refuseIdentity = false;  // every well-formed pair is refused as not matching
    int refuseRepeat = 1;         // the refusal's message, this many times over
    std::string ecpm = "8";
    std::string appCode;
    std::string publisherKey;
};

class ServicesServer {
public:
    // What one request may bring: every endpoint takes a short form or a report body and a handful
    // of headers. Bigger bodies are refused with 413, more headers with 431.
    static constexpr size_t kMaxBodyBytes = 16u << 10;
    static constexpr size_t kMaxHeaders = 64;
    // A client that goes quiet this long mid-request loses its line; with this many workers a few
    // dozen such clients at once still leave room for the game's own requests.
    static constexpr int kReadTimeoutSeconds = 2;
    static constexpr int kWriteTimeoutSeconds = 2;
    static constexpr size_t kWorkers = 64;

    explicit ServicesServer(ServicesAnswers answers);
    ~ServicesServer();

    // Binds 127.0.0.1 (port 0: a free one) and serves in the background. False if it cannot bind.
    bool Start(int port = 0);
    void Stop();
    int port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The last identity pair the server decoded, for tests that check nothing was lost on the way.
    std::string lastName() const;
    std::string lastIdNo() const;
    int switchRequests() const { return switchRequests_; }
    int vacationRequests() const { return vacationRequests_; }
    int identityRequests() const { return identityRequests_; }
    int reportRequests() const { return reportRequests_; }
    int signatureFailures() const { return signatureFailures_; }

private:
    void Routes();

    ServicesAnswers answers_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::string lastName_, lastIdNo_;
    std::atomic<int> switchRequests_{0};
    std::atomic<int> vacationRequests_{0};
    std::atomic<int> identityRequests_{0};
    std::atomic<int> reportRequests_{0};
    std::atomic<int> signatureFailures_{0};
};

}  // namespace deepisle
