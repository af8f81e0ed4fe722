#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/web/Digest.h"
#include "engine/web/Reachability.h"
#include "engine/web/UrlCodec.h"
#include "engine/web/WebClient.h"
#include "tests/engine/web/LocalHttpServer.h"

using namespace engine;
using testsupport::LocalHttpServer;
using testsupport::RawAnswerServer;

namespace {

// Polls like the frame loop does, one poll per ~2 ms "frame", until the request is done.
int PollUntilDone(WebClient& client, const std::shared_ptr<WebRequest>& r, double maxSeconds = 8) {
    // The limit only ends the wait: a request still open is returned undone, and the caller's own
    // checks then fail on it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    int frames = 0;
    while (!r->isDone() && std::chrono::steady_clock::now() < until) {
        client.Poll();
        ++frames;
        // Asked again after the poll, so the frame that finishes the request returns without
        // another sleep.
        if (!r->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return frames;
}

class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override { Reachability::SetMode(ReachabilityMode::Online); }
    // The mode is static and would carry over into later tests; this also undoes the Offline mode
    // one test sets.
    void TearDown() override { Reachability::SetMode(ReachabilityMode::System); }
    WebClient client;
};

}  // namespace

TEST_F(WebClientTest, GetAndPostCarryTheirBodiesAndHeaders) {
    LocalHttpServer s;
    s.server.Get("/hello",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    s.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Test") + "|" + req.body,
                        "text/plain");
    });
    s.Start();

    auto get = WebRequest::Get(s.Url("/hello"));
    client.Send(get);
    PollUntilDone(client, get);
    EXPECT_EQ(get->result(), WebResult::Success);
    EXPECT_EQ(get->responseCode(), 200);
    EXPECT_EQ(get->text(), "hi");

    struct Case {
        std::string contentType, body;
    } cases[] = {{"application/json", R"({"a":1,"b":"二"})"},
                 {"application/x-www-form-urlencoded; charset=UTF-8", UrlCodec::EncodeForm({{"n", "a&b=c+d 名"}})}};
    for (const auto& c : cases) {
        auto post = WebRequest::Post(s.Url("/echo"), c.body, c.contentType);
        post->SetRequestHeader("X-Test", "yes");
        client.Send(post);
        PollUntilDone(client, post);
        EXPECT_EQ(post->result(), WebResult::Success);
        EXPECT_EQ(post->text(), c.contentType + "|yes|" + c.body);
    }
}

TEST_F(WebClientTest, FailuresAreToldApart) {
    LocalHttpServer s;
    s.server.Get("/json500", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content(R"({"error":{"message":"boom"}})", "application/json");
    });
    s.server.Get("/401", [](const httplib::Request&, httplib::Response& res) {
        res.status = 401;
        res.set_content("no", "text/plain");
    });
    s.Start();
    RawAnswerServer cut("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly a part");
    RawAnswerServer garbage("this is no http at all\r\n\r\n");

    struct Case {
        const char* name;
        std::string url;
        WebResult result;
        long code;
        std::string body;
    } cases[] = {
        {"500 with a JSON body", s.Url("/json500"), WebResult::ProtocolError, 500, R"({"error":{"message":"boom"}})"},
        {"401 with a text body", s.Url("/401"), WebResult::ProtocolError, 401, "no"},
        {"missing path", s.Url("/nothing"), WebResult::ProtocolError, 404, ""},
        {"closed port", "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/",
         WebResult::ConnectionError, 0, ""},
        {"truncated answer", cut.Url("/"), WebResult::ConnectionError, 200, "only a part"},
        {"garbage answer", garbage.Url("/"), WebResult::ConnectionError, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = WebRequest::Get(c.url);
        r->timeout = 5;
        client.Send(r);
        PollUntilDone(client, r);
        EXPECT_EQ(r->result(), c.result);
        EXPECT_EQ(r->responseCode(), c.code);
        if (c.result == WebResult::ProtocolError) {
            EXPECT_EQ(r->text(), c.body);
        }
        EXPECT_NE(r->error(), kWebTimeoutError);
        EXPECT_FALSE(r->error().empty());
    }
}

TEST_F(WebClientTest, ASilentServerTimesOutWhileFramesKeepComing) {
    LocalHttpServer s;
    s.server.Get("/silent", [&](const httplib::Request&, httplib::Response& res) {
        // Keeps the request open well past the client's one-second timeout; the wait ends when
        // `stopping` is set.
        s.HoldUntilStopped();
        res.set_content("late", "text/plain");
    });
    s.Start();
    auto r = WebRequest::Get(s.Url("/silent"));
    r->timeout = 1;
    client.Send(r);
    // Frames of 10 ms: a blocking client would deliver one long frame instead of about a hundred
    // (the bounds leave room for a loaded machine).
    int frames = 0;
    double longest = 0;
    const auto start = std::chrono::steady_clock::now();
    while (!r->isDone() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        const auto t0 = std::chrono::steady_clock::now();
        client.Poll();
        // Only the Poll call is timed, not the sleep, so this is the longest stall a frame would
        // suffer.
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Lets the waiting handler go now, before the checks, rather than when the server is
    // destroyed.
    s.stopping = true;
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_EQ(r->error(), kWebTimeoutError);
    EXPECT_GT(frames, 20);
    EXPECT_LT(longest, 0.5) << "a blocking wait would last the whole second";
}

TEST_F(WebClientTest, OnlySafeUrlsLeaveAndOfflineSendsNothing) {
    // https passes for a public host, while plain http passes only for the loopback address.
    // "localhost.evil.com" guards against matching the host by its prefix, and the file and ftp
    // cases show that the scheme counts even where the host is local.
    struct Case {
        std::string url;
        bool allowed;
    } cases[] = {{"https://verify.example.com/idenAuthentication", true},
                 {"http://127.0.0.1:8080/switchs", true},
                 {"http://example.com/switchs", false},
                 {"http://localhost.evil.com/", false},
                 {"ftp://127.0.0.1/file", false},
                 {"file:///etc/passwd", false},
                 {"not a url", false}};
    for (const auto& c : cases) EXPECT_EQ(WebClient::IsAllowedUrl(c.url), c.allowed) << c.url;

    LocalHttpServer s;
    std::atomic<int> hits{0};
    s.server.Get("/x", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("x", "text/plain");
    });
    s.Start();
    auto plain = WebRequest::Get("http://example.com/x");
    client.Send(plain);
    // Checked without a single Poll: Send itself has to settle a refused request.
    EXPECT_TRUE(plain->isNetworkError()) << "refused before any traffic";

    Reachability::SetMode(ReachabilityMode::Offline);
    EXPECT_FALSE(Reachability::IsReachable());
    // This URL passes the address rule and its server is running, so the Offline mode alone is
    // what stops it.
    auto r = WebRequest::Get(s.Url("/x"));
    client.Send(r);
    client.Poll();
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_EQ(hits.load(), 0);
    // A refused request must not stay in the client's active list.
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(WebClientTest, ADownloadResumesFromTheBytesAlreadyThere) {
    const std::string content = "0123456789abcdefghijklmnopqrstuvwxyz";
    LocalHttpServer s;
    // Written by the handler on the server's thread and read here only after the request is done.
    std::string seenRange;
    s.server.Get("/file", [&](const httplib::Request& req, httplib::Response& res) {
        seenRange = req.get_header_value("Range");
        res.set_content(content, "application/octet-stream");  // httplib serves the asked range
    });
    s.server.Get("/norange", [&](const httplib::Request&, httplib::Response& res) {
        res.set_header("Accept-Ranges", "none");
        res.status = 200;
        res.set_content_provider(content.size(), "application/octet-stream",
                                 [&](size_t offset, size_t length, httplib::DataSink& sink) {
                                     sink.write(content.data() + offset, length);
                                     return true;
                                 });
    });
    s.Start();
    const auto dir = std::filesystem::temp_directory_path() / ("deepisle_web_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "part.bin";
    // The temporary stream closes at the end of the statement, so the ten bytes "0123456789" are
    // on disk before the download looks at the file.
    std::ofstream(file, std::ios::binary) << content.substr(0, 10);

    auto r = WebRequest::Download(s.Url("/file"), file, true);
    client.Send(r);
    PollUntilDone(client, r);
    EXPECT_EQ(r->result(), WebResult::Success);
    // Ten bytes are present at offsets 0 to 9, so the first missing one is offset 10, and the open
    // end asks for all the rest.
    EXPECT_EQ(seenRange, "bytes=10-");
    // Counts the bytes kept from before as well: 10 on disk plus 26 fetched give 36, which is also
    // why progress reaches 1.
    EXPECT_EQ(r->downloadedBytes(), content.size());
    EXPECT_FLOAT_EQ(r->downloadProgress(), 1.0f);
    std::ifstream in(file, std::ios::binary);
    // Comparing the whole file shows that the new part was appended, neither overwriting the start
    // nor repeating it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);

    std::filesystem::remove_all(dir);
}

TEST(UrlCodecTest, FormsRoundTripEveryByte) {
    const std::string tricky = "张三 & =+%/?李#";
    const auto body = UrlCodec::EncodeForm({{"idNo", "11010519491231002X"}, {"name", tricky}});
    EXPECT_EQ(body.find(' '), std::string::npos);
    // Two fields need one separator; the & inside the name must have been escaped, or the count
    // would be 2.
    EXPECT_EQ(std::count(body.begin(), body.end(), '&'), 1);
    const auto fields = UrlCodec::DecodeForm(body);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1].second, tricky);
    EXPECT_EQ(UrlCodec::Escape("a.b_c-d~"), "a.b_c-d~");
    // Broken escapes pass through unchanged: "%zz" has no hex digits and "%4" ends too early.
    EXPECT_EQ(UrlCodec::Unescape("%zz%4"), "%zz%4");
}

// Upper case is part of the contract, since such digests are compared as plain strings.
TEST(DigestTest, Md5IsUpperHex) {
    EXPECT_EQ(Digest::Md5UpperHex(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Digest::Md5UpperHex("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

// A proxy named by the environment sees nothing it was not allowed to: a plain request to
// 127.0.0.1 goes straight to its server, and an HTTPS one through the proxy only when the request
// allows it. The "proxy" here answers every line it gets with a forged switch record.
TEST_F(WebClientTest, TheEnvironmentsProxyCarriesOnlyWhatIsAllowed) {
    std::atomic<int> proxied{0};
    RawAnswerServer proxy(
        "HTTP/1.1 200 OK\r\nContent-Length: 26\r\nConnection: close\r\n\r\n{\"authentication\":false}  ",
        [&] { ++proxied; });
    const std::string proxyUrl = proxy.Url("");
    const char* names[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"};
    for (const char* name : names) ::setenv(name, proxyUrl.c_str(), 1);
    ::unsetenv("no_proxy");
    ::unsetenv("NO_PROXY");
    LocalHttpServer s;
    std::atomic<int> direct{0};
    s.server.Get("/switchs", [&](const httplib::Request&, httplib::Response& res) {
        ++direct;
        res.set_content("{\"authentication\":true}", "application/json");
    });
    s.Start();
    struct Case {
        std::string url;
        bool allowProxy;
        int proxied, direct;
    } cases[] = {
        {s.Url("/switchs"), false, 0, 1},
        {s.Url("/switchs"), true, 0, 1},
        {"https://verify.deepisle.invalid/idenAuthentication", false, 0, 0},
        {"https://verify.deepisle.invalid/idenAuthentication", true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + (c.allowProxy ? " allowing the proxy" : ""));
        proxied = 0;
        direct = 0;
        auto r = WebRequest::Get(c.url);
        r->allowProxy = c.allowProxy;
        r->timeout = 3;
        client.Send(r);
        PollUntilDone(client, r);
        EXPECT_EQ(proxied.load(), c.proxied);
        EXPECT_EQ(direct.load(), c.direct);
        if (c.direct) {
            EXPECT_EQ(r->text(), "{\"authentication\":true}");
        }
    }
    for (const char* name : names) ::unsetenv(name);
}
