// Test servers on 127.0.0.1: a cpp-httplib server on a free port in its own thread, and a raw
// socket server that answers every connection with fixed bytes (cut-short or garbage answers).
#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace testsupport {

class LocalHttpServer {
public:
    LocalHttpServer() = default;
    ~LocalHttpServer() { Stop(); }

    httplib::Server server;

    // Binds a free port and serves in the background; routes must be set before.
    void Start() {
        // One request per connection: a kept-alive line would hold Stop() for the keep-alive time.
        server.set_keep_alive_max_count(1);
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        stopping = true;
        if (thread_.joinable()) {
            server.stop();
            thread_.join();
        }
    }
    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Handlers that hold a request open poll this to let go when the test ends.
    std::atomic<bool> stopping{false};
    void HoldUntilStopped(double maxSeconds = 20) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!stopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

private:
    int port_ = 0;
    std::thread thread_;
};

class RawAnswerServer {
public:
    // `beforeAnswer` runs on the server's thread after the request was read (a test's gate).
    explicit RawAnswerServer(std::string bytes, std::function<void()> beforeAnswer = {})
        : bytes_(std::move(bytes)), beforeAnswer_(std::move(beforeAnswer)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) break;
                char buf[4096];
                (void)::recv(c, buf, sizeof buf, 0);
                if (beforeAnswer_) beforeAnswer_();
                (void)::send(c, bytes_.data(), bytes_.size(), MSG_NOSIGNAL);
                ::shutdown(c, SHUT_RDWR);
                ::close(c);
            }
        });
    }
    ~RawAnswerServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    std::string bytes_;
    std::function<void()> beforeAnswer_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A port nothing listens on: bound once, then closed.
inline int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace testsupport
