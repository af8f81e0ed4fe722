#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/web/UrlCodec.h"
#include "game/net/HttpMsg.h"
#include "game/net/NetworkManage.h"
#include "tests/engine/web/LocalHttpServer.h"
#include "tests/game/net/NetTestSupport.h"

using namespace game;
using testsupport::LocalHttpServer;
using testsupport::RawAnswerServer;

namespace {

struct Received {
    int finished = 0;
    int defeated = 0;
    HttpMessage message = HttpMessage::err;
    engine::json::Json json;
    std::string body;
    bool done() const { return finished + defeated > 0; }
};

HttpTaskBask::Callback Record(Received& o, bool finish) {
    return [&o, finish](HttpTaskBask& t) {
        (finish ? o.finished : o.defeated)++;
        o.message = t.message;
        o.json = t.jsonData;
        o.body = t.data();
    };
}

class HttpLayerTest : public ::testing::Test {
protected:
    nettest::NetRuntime net;
};

}  // namespace

TEST_F(HttpLayerTest, TwoRequestsOnOneLayerRunOneAfterTheOther) {
    LocalHttpServer s;
    std::atomic<int> arrived{0};
    std::atomic<bool> releaseFirst{false};
    s.server.Get("/first", [&](const httplib::Request&, httplib::Response& res) {
        ++arrived;
        while (!releaseFirst && !s.stopping) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        res.set_content("{\"n\":1}", "application/json");
    });
    s.server.Get("/second", [&](const httplib::Request&, httplib::Response& res) {
        ++arrived;
        res.set_content("{\"n\":2}", "application/json");
    });
    s.Start();
    Received a, b;
    NetworkManage::Instance()->Get(Record(a, true), Record(a, false), s.Url("/first"));
    NetworkManage::Instance()->Get(Record(b, true), Record(b, false), s.Url("/second"));
    HttpLayer* layer = NetworkManage::Instance()->GetLayer(HttpLayerType::ordinary);
    EXPECT_TRUE(layer->IsBusy(s.Url("/second")));
    EXPECT_TRUE(net.log.Contains("网络繁忙"));
    ASSERT_TRUE(net.StepUntil([&] { return arrived == 1; }));
    net.Steps(30);
    EXPECT_EQ(arrived.load(), 1) << "the second request waits for the first";
    EXPECT_FALSE(a.done());
    releaseFirst = true;
    ASSERT_TRUE(net.StepUntil([&] { return b.done(); }));
    EXPECT_EQ(a.finished, 1);
    EXPECT_EQ(a.json["n"], 1);
    EXPECT_EQ(b.finished, 1);
    EXPECT_EQ(b.json["n"], 2);
    EXPECT_EQ(layer->QueueTaskCount(), 0u);
    EXPECT_FALSE(layer->IsRunning());
    EXPECT_TRUE(net.log.Contains("Get：" + s.Url("/first")));
}

TEST_F(HttpLayerTest, HttpErrorStatusesAreFailuresWithTheirBodyKept) {
    LocalHttpServer s;
    s.server.Get("/500json", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content(R"({"error":{"message":"数据库忙"}})", "application/json");
    });
    s.server.Get("/500text", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("<html>oops</html>", "text/html");
    });
    s.server.Get("/401", [](const httplib::Request&, httplib::Response& res) {
        res.status = 401;
        res.set_content("{}", "application/json");
    });
    s.server.Get("/403empty", [](const httplib::Request&, httplib::Response& res) { res.status = 403; });
    s.server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"a\":1}", "application/json");
    });
    s.Start();
    struct Case {
        const char* path;
        bool finished;
        HttpMessage message;
        bool jsonObject;
        const char* body;
        const char* hint;
    } cases[] = {
        {"/500json", false, HttpMessage::serverError, true, R"({"error":{"message":"数据库忙"}})", "数据库忙"},
        {"/500text", false, HttpMessage::serverError, false, "<html>oops</html>", nullptr},
        {"/401", false, HttpMessage::unauthorized, true, "{}", nullptr},
        {"/403empty", false, HttpMessage::defeated, false, "", "服务器无响应!"},
        {"/ok", true, HttpMessage::succeed, true, "{\"a\":1}", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        net.log.Clear();
        Received o;
        NetworkManage::Instance()->Get(Record(o, true), Record(o, false), s.Url(c.path));
        ASSERT_TRUE(net.StepUntil([&] { return o.done(); }));
        EXPECT_EQ(o.finished, c.finished ? 1 : 0);
        EXPECT_EQ(o.defeated, c.finished ? 0 : 1);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.json.is_object(), c.jsonObject);
        EXPECT_EQ(o.body, c.body);
        if (c.hint) {
            EXPECT_TRUE(net.log.Contains(engine::LogLevel::Error, c.hint));
        }
    }
}

TEST_F(HttpLayerTest, NetworkFailuresGetTheirHints) {
    // A network error (the line closed without an answer) after the game time each case lets pass.
    struct Case {
        const char* name;
        float secondsBeforeError;
        bool offline;
        const char* hint;
        const char* notHint;
    } cases[] = {
        {"4.5 s of a 5 s timeout is a timeout", 4.5f, false, "无法连接服务器", "网络超时"},
        {"1 s of a 5 s timeout is not", 1.0f, false, "网络超时", "无法连接服务器"},
        {"offline", 0.0f, true, "无网络", "网络超时"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net.log.Clear();
        std::atomic<bool> release{false};
        std::atomic<bool> arrived{false};
        RawAnswerServer s("", [&] {
            arrived = true;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
        engine::Reachability::SetMode(c.offline ? engine::ReachabilityMode::Offline : engine::ReachabilityMode::Online);
        Received o;
        auto task = NetworkManage::Instance()->Get(Record(o, true), Record(o, false), s.Url("/x"), 5);
        if (!c.offline) {
            ASSERT_TRUE(net.StepUntil([&] { return arrived.load(); }, 0.0f));
            while (task->consumeTime + 0.25f <= c.secondsBeforeError + 1e-4f) net.rt.Tick(0.25f);
            EXPECT_NEAR(task->consumeTime, c.secondsBeforeError, 0.26f);
        }
        release = true;
        ASSERT_TRUE(net.StepUntil([&] { return o.done(); }, 0.0f));
        EXPECT_EQ(o.defeated, 1);
        EXPECT_EQ(o.message, HttpMessage::err);
        EXPECT_TRUE(net.log.Contains(engine::LogLevel::Error, c.hint));
        EXPECT_FALSE(net.log.Contains(c.notHint));
        engine::Reachability::SetMode(engine::ReachabilityMode::Online);
    }
}

TEST_F(HttpLayerTest, LayersPastTheLimitAreRefusedAndFailTheirTask) {
    NetworkManage* m = NetworkManage::Instance();
    for (int i = 0; i < NetworkManage::maxLayer; ++i) EXPECT_NE(m->GetLayer(static_cast<HttpLayerType>(i)), nullptr);
    EXPECT_EQ(m->GetLayer(static_cast<HttpLayerType>(NetworkManage::maxLayer)), nullptr);
    EXPECT_TRUE(net.log.Contains(engine::LogLevel::Error, "用了太多通道"));
    EXPECT_EQ(m->LayerCount(), static_cast<size_t>(NetworkManage::maxLayer));
    Received o;
    m->Get(Record(o, true), Record(o, false), "http://127.0.0.1:1/x", 5, static_cast<HttpLayerType>(42));
    net.Steps(2);
    EXPECT_EQ(o.defeated, 1);
}

TEST_F(HttpLayerTest, TheEnvelopeOpensOnlyOnCodeZero) {
    LocalHttpServer s;
    s.server.Get("/env", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_param_value("body"), "application/json");
    });
    s.Start();
    struct Case {
        std::string answer;
        bool finished;
        engine::json::Json json;
    } cases[] = {
        {R"({"code":0,"data":{"vacation":true}})", true, engine::json::Json{{"vacation", true}}},
        {R"({"code":0,"msg":"ok"})", true, engine::json::Json{{"code", 0}, {"msg", "ok"}}},
        {R"({"code":7,"error":{"message":"未授权"}})", false,
         engine::json::Json{{"code", 7}, {"error", {{"message", "未授权"}}}}},
        {R"(not json)", false, engine::json::Json()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Received o;
        NetworkManage::Instance()->Get(HttpMsg::Envelope(Record(o, true), Record(o, false)), Record(o, false),
                                       s.Url("/env?body=" + engine::UrlCodec::Escape(c.answer)));
        ASSERT_TRUE(net.StepUntil([&] { return o.done(); }));
        EXPECT_EQ(o.finished, c.finished ? 1 : 0);
        EXPECT_EQ(o.json, c.json);
        EXPECT_EQ(o.message, c.finished ? HttpMessage::succeed : HttpMessage::defeated);
    }
}

TEST_F(HttpLayerTest, DownloadsStayInsideTheDataDirectory) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("deepisle_dl_" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "outside");
    fs::create_symlink(dir / "outside", dir / "data" / "link");
    DownLoadBase::dataDirectory = dir / "data";
    struct Case {
        std::string path;
        bool inside;
    } cases[] = {{"res/a.bin", true},   {"a.bin", true},       {"../a.bin", false}, {"res/../../a.bin", false},
                 {"/tmp/a.bin", false}, {"link/a.bin", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(!DownLoadBase::ResolveInsideDataDirectory(c.path).empty(), c.inside) << c.path;

    LocalHttpServer s;
    s.server.Get("/res", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("payload", "application/octet-stream");
    });
    s.Start();
    int finished = 0;
    NetworkManage::Instance()->DownLoadRes(s.Url("/res"), "res/a.bin", {}, [&](DownLoadBase&) { ++finished; });
    auto escaping = NetworkManage::Instance()->DownLoadRes(s.Url("/res"), "../outside/b.bin", {},
                                                           [&](DownLoadBase&) { ++finished; });
    ASSERT_TRUE(net.StepUntil([&] {
        return finished == 1 && !escaping->isdown && escaping->www == nullptr && net.log.Contains("不在数据目录内");
    }));
    net.Steps(5);
    EXPECT_EQ(finished, 1);
    std::ifstream in(dir / "data" / "res" / "a.bin");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "payload");
    EXPECT_FALSE(fs::exists(dir / "outside" / "b.bin"));
    EXPECT_TRUE(net.log.Contains("-----> 下载完成！"));
    DownLoadBase::dataDirectory.clear();
    fs::remove_all(dir);
}
