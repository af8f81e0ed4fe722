// The services server against clients no game would be: bodies and headers past what any endpoint
// takes are refused, and a crowd of clients that open a line and go quiet does not keep the game's
// own request waiting. Real clients on 127.0.0.1.
#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "services/ServicesServer.h"

using deepisle::ServicesServer;

namespace {

class ServicesServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        deepisle::ServicesAnswers a;
        a.appCode = "0123456789abcdef0123456789abcdef";
        server = std::make_unique<ServicesServer>(a);
        ASSERT_TRUE(server->Start());
    }
    httplib::Client Client() {
        httplib::Client c("127.0.0.1", server->port());
        c.set_connection_timeout(5, 0);
        c.set_read_timeout(5, 0);
        return c;
    }
    // A client that sends the start of a request and then says nothing more.
    int QuietClient() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(server->port()));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
        const std::string start = "GET /switchs?app=x HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        (void)::send(fd, start.data(), start.size(), MSG_NOSIGNAL);
        return fd;
    }
    std::unique_ptr<ServicesServer> server;
};

}  // namespace

TEST_F(ServicesServerTest, OversizedBodiesAndHeaderFloodsAreRefused) {
    const std::string form = "idNo=110105199001010010&name=%E6%9D%8E%E5%9B%9B";
    httplib::Headers many;
    for (size_t i = 0; i < 2000; ++i) many.emplace("X-Filler-" + std::to_string(i), "1");
    struct Case {
        const char* name;
        std::string body;
        httplib::Headers headers;
        int status;
    } cases[] = {
        {"a form", form, {}, 200},
        {"a body past the limit", form + "&pad=" + std::string(ServicesServer::kMaxBodyBytes, 'x'), {}, 413},
        {"a 1 MiB body", std::string(1u << 20, 'x'), {}, 413},
        {"2000 headers", form, many, 431},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = Client();
        httplib::Headers headers = c.headers;
        headers.emplace("Authorization", "APPCODE 0123456789abcdef0123456789abcdef");
        const auto res = client.Post("/idenAuthentication", headers, c.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, c.status);
    }
    EXPECT_EQ(server->identityRequests(), 1) << "only the well-formed request reached the endpoint";
}

TEST_F(ServicesServerTest, QuietClientsDoNotStallTheGamesRequest) {
    std::vector<int> quiet;
    for (int i = 0; i < 40; ++i) quiet.push_back(QuietClient());
    for (const int fd : quiet) ASSERT_GE(fd, 0);
    // The client's own 5 s bound is the test's bound: it fails rather than waits if the workers are
    // all held by the quiet ones.
    auto client = Client();
    const auto res = client.Get("/switchs?app=deepisle_xiaomi_100");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(server->switchRequests(), 1);
    for (const int fd : quiet) ::close(fd);
}
