#include "services/ServicesServer.h"

#include <httplib.h>

#include <chrono>
#include <iostream>

#include "engine/json/Json.h"
#include "engine/web/UrlCodec.h"
#include "game/analytics/RevenueRequest.h"
#include "game/net/IdentityVerify.h"

namespace deepisle {
namespace {

using engine::json::Json;

void SendJson(httplib::Response& res, const Json& body, int status = 200) {
    res.status = status;
    res.set_content(engine::json::Dump(body), "application/json; charset=UTF-8");
}

// With envelope off {"vacation":false} goes out as it is; with it on it becomes
// {"code":0,"data":{"vacation":false}}.
Json Wrap(const ServicesAnswers& a, Json record) {
    if (!a.envelope) return record;
    return Json{{"code", 0}, {"data", std::move(record)}};
}

}  // namespace

// The handlers registered here capture this, so the object has to stay at one address while it
// serves.
ServicesServer::ServicesServer(ServicesAnswers answers)
    : answers_(std::move(answers)), server_(std::make_unique<httplib::Server>()) {
    Routes();
}

// Joins the thread before the members go: destroying a std::thread that is still joinable would
// terminate the process.
ServicesServer::~ServicesServer() { Stop(); }

bool ServicesServer::Start(int port) {
    // One request per connection, so Stop() never waits out a kept-alive line.
    server_->set_keep_alive_max_count(1);
    server_->set_payload_max_length(kMaxBodyBytes);
    server_->set_read_timeout(kReadTimeoutSeconds, 0);
    server_->set_write_timeout(kWriteTimeoutSeconds, 0);
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server_->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.headers.size() <= kMaxHeaders) return httplib::Server::HandlerResponse::Unhandled;
        res.status = 431;
        res.set_content("too many headers", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else if (server_->bind_to_port("127.0.0.1", port)) {
        port_ = port;
    } else {
        port_ = -1;
    }
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void ServicesServer::Stop() {
    // Makes a second call harmless, such as the destructor's after an explicit Stop(). The server
    // is stopped before the join, which would otherwise wait forever.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string ServicesServer::lastName() const {
    // Returns a copy made under the lock. Name and number are locked separately, so read them as a
    // pair only when no identity request is in flight.
    std::lock_guard lock(mutex_);
    return lastName_;
}

std::string ServicesServer::lastIdNo() const {
    std::lock_guard lock(mutex_);
    return lastIdNo_;
}

void ServicesServer::Routes() {
    server_->Get("/switchs", [this](const httplib::Request& req, httplib::Response& res) {
        ++switchRequests_;
        const Json record{{"app", req.get_param_value("app")},
                          {"authentication", answers_.authentication},
                          {"anti_addiction", answers_.antiAddiction},
                          {"half_screen_advert", answers_.halfScreenAdvert},
                          {"full_screen_advert", answers_.fullScreenAdvert}};
        SendJson(res, Wrap(answers_, record));
    });
    server_->Get("/vacation", [this](const httplib::Request&, httplib::Response& res) {
        ++vacationRequests_;
        SendJson(res, Wrap(answers_, Json{{"vacation", answers_.vacation}}));
    });
    server_->Post("/idenAuthentication", [this](const httplib::Request& req, httplib::Response& res) {
        ++identityRequests_;
        if (req.get_header_value("Authorization") != "APPCODE " + answers_.appCode) {
            SendJson(res, Json{{"respCode", "0401"}, {"respMessage", "AppCode 无效"}}, 401);
            return;
        }
        if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0) {
            SendJson(res, Json{{"respCode", "0400"}, {"respMessage", "请求格式错误"}}, 400);
            return;
        }
        std::string name, idNo;
        for (const auto& [key, value] : engine::UrlCodec::DecodeForm(req.body)) {
            if (key == "name") name = value;
            if (key == "idNo") idNo = value;
        }
        {
            std::lock_guard lock(mutex_);
            lastName_ = name;
            lastIdNo_ = idNo;
        }
        Json answer{{"name", name}, {"idNo", idNo}};
        if (name.empty() || !game::IdentityVerify::CheckChinaIDCardNumberFormat(idNo)) {
            answer["respMessage"] = "身份证号码格式错误";
            answer["respCode"] = "0004";
        } else if (answers_.refuseIdentity) {
            std::string message;
            for (int i = 0; i < answers_.refuseRepeat; ++i) message += "身份证信息不匹配";
            answer["respMessage"] = message;
            answer["respCode"] = "0001";
        } else {
            answer["respMessage"] = "身份证信息匹配";
            answer["respCode"] = "0000";
        }
        SendJson(res, answer);
    });
    server_->Post(game::RevenueRequest::kPath, [this](const httplib::Request& req, httplib::Response& res) {
        ++reportRequests_;
        const std::string key = req.get_header_value("X-Up-Key");
        const std::string timestamp = req.get_header_value("X-Up-Timestamp");
        int64_t ms = 0;
        try {
            ms = std::stoll(timestamp);
        } catch (const std::exception&) {
            ms = -1;
        }
        const auto expected = game::RevenueRequest::Sign(req.body, answers_.publisherKey, ms, req.path);
        if (key != answers_.publisherKey || ms < 0 || req.get_header_value("X-Up-Signature") != expected.signature) {
            ++signatureFailures_;
            SendJson(res, Json{{"error", {{"message", "signature mismatch"}}}}, 401);
            return;
        }
        // The value as text, the way the provider writes it.
        res.set_content(R"({"code":"ok","data":{"records":[{"cy_estimate_revenue_ecpm":")" + answers_.ecpm + R"("}]}})",
                        "application/json");
    });
    server_->Get("/privacy-policy", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<html><body><h1>Privacy policy</h1><p>Deep Isle keeps its saves on this device.</p></body></html>",
            "text/html; charset=UTF-8");
    });
}

}  // namespace deepisle
