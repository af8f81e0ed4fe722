// Answers no honest server sends: deep, long or wrongly typed records and statuses that are no
// answer. None crashes the game, none switches a check off, and none passes for a success.
#include <gtest/gtest.h>

#include <string>

#include "game/analytics/RevenueRequest.h"
#include "game/net/AntiAddictionBehaviour.h"
#include "game/net/IdentityVerify.h"
#include "game/net/NetworkManage.h"
#include "game/net/UAServerData.h"
#include "game/net/UserInfoUI.h"
#include "tests/engine/web/LocalHttpServer.h"
#include "tests/game/net/NetTestSupport.h"

using namespace game;
using engine::json::Json;

namespace {

std::string Nested(const std::string& key, size_t depth) {
    return "{\"" + key + "\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

}  // namespace

TEST(HostileAnswers, DeepAndLongAnswersAreRefusedWithoutRecursion) {
    const std::string digits(100'000, '7');
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"respCode a million levels deep",
         "{\"respCode\":" + std::string(1'000'000, '[') + std::string(1'000'000, ']') + "}"},
        {"respMessage a million levels deep", Nested("respMessage", 1'000'000)},
        {"a record past the size limit",
         "{\"respCode\":\"0000\",\"x\":\"" + std::string(HttpTaskBask::kAnswerBytes, 'a') + "\"}"},
        {"respCode as an array", R"({"respCode":["0000"],"respMessage":"x"})"},
        {"respCode as an object", R"({"respCode":{"0000":1}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = IdentityVerify::ParseAnswer(c.text);
        EXPECT_TRUE(!answer || answer->respCode != "0000");
    }
    // The revenue answer: a value of 100,000 digits, and 4 MB of them, are no price.
    EXPECT_FALSE(RevenueRequest::ParseEcpm(R"({"cy_estimate_revenue_ecpm":")" + digits + "\"}"));
    EXPECT_FALSE(RevenueRequest::ParseEcpm(R"("cy_estimate_revenue_ecpm":")" + std::string(4u << 20, '.')));
    EXPECT_EQ(RevenueRequest::ParseEcpm(R"({"cy_estimate_revenue_ecpm":"12.5"})"), 12.5f);
    Json json;
    EXPECT_FALSE(HttpTaskBask::ParseAnswer(Nested("a", HttpTaskBask::kAnswerDepth), json));
    EXPECT_TRUE(HttpTaskBask::ParseAnswer(Nested("a", HttpTaskBask::kAnswerDepth - 1), json));
    EXPECT_TRUE(HttpTaskBask::ParseAnswer(R"({"a":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"[[[["})", json))
        << "brackets inside a text do not nest";
}

TEST(HostileAnswers, AWrongTypeKeepsTheSwitchesDefault) {
    struct Case {
        Json value;
        bool authentication;  // default true
    } cases[] = {
        {"off", true},         {"no", true},    {"false", true}, {0, true},    {1, true},
        {Json::array(), true}, {nullptr, true}, {false, false},  {true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        const auto record = UAServerData::FromAnswer(Json{{"authentication", c.value}, {"anti_addiction", c.value}});
        ASSERT_TRUE(record);
        EXPECT_EQ(record->authentication, c.authentication);
        EXPECT_EQ(record->anti_addiction, c.authentication);
    }
}

TEST(HostileAnswers, OnlyAPlainHolidayRecordIsAHoliday) {
    struct Case {
        const char* text;
        std::optional<bool> vacation;
    } cases[] = {
        {R"({"vacation":true})", true},
        {R"({"code":0,"data":{"vacation":true}})", true},
        {R"({"code":0,"data":{"vacation":false}})", false},
        {R"({"code":500,"data":{"vacation":true}})", std::nullopt},
        {R"({"code":"0","data":{"vacation":true}})", std::nullopt},
        {R"({"code":0,"vacation":true})", std::nullopt},
        {R"({"vacation":"true"})", std::nullopt},
        {R"([{"vacation":true}])", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AntiAddictionBehaviour::ReadVacation(Json::parse(c.text)), c.vacation);
    }
}

TEST(HostileAnswers, OnlyA2xxStatusIsASuccess) {
    nettest::NetRuntime net;
    const std::string body = R"({"authentication":false,"vacation":true})";
    struct Case {
        const char* status;
        bool finished;
    } cases[] = {
        {"101 Switching Protocols", false}, {"301 Moved Permanently", false}, {"302 Found", false},
        {"304 Not Modified", false},        {"204 No Content", true},         {"200 OK", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        testsupport::RawAnswerServer server(
            std::string("HTTP/1.1 ") + c.status +
            "\r\nContent-Type: application/json\r\nLocation: /elsewhere\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        int finished = 0, defeated = 0;
        NetworkManage::Instance()->Get([&](HttpTaskBask&) { ++finished; }, [&](HttpTaskBask&) { ++defeated; },
                                       server.Url("/switchs"));
        ASSERT_TRUE(net.StepUntil([&] { return finished + defeated > 0; }));
        EXPECT_EQ(finished, c.finished ? 1 : 0);
        EXPECT_EQ(defeated, c.finished ? 0 : 1);
    }
}

TEST(HostileAnswers, AServerTextIsCutToWhatTheHintLineHolds) {
    const std::string oneMeg(1u << 20, 'x');
    std::string chinese;
    for (int i = 0; i < 100; ++i) chinese += "身";
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"身份证信息不匹配", "身份证信息不匹配"},
        {oneMeg, std::string(UserInfoUI::kHintChars, 'x') + "…"},
        {chinese, chinese.substr(0, UserInfoUI::kHintChars * 3) + "…"},
        {"line\none\r\x1b[31m", "line one  [31m"},
        {std::string(UserInfoUI::kHintChars, 'y'), std::string(UserInfoUI::kHintChars, 'y')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(UserInfoUI::HintText(c.text), c.shown);
    }
}

// What a failed request writes to the log: the cause when nothing came back, never an empty line,
// and an answer cut to a bounded length whatever it weighed.
TEST(HostileAnswers, AFailedAnswerIsLoggedCutAndNeverAsAnEmptyLine) {
    nettest::NetRuntime net;
    const std::string big(2u << 20, 'e');
    testsupport::RawAnswerServer cutShort("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(big.size() + 10) +
                                          "\r\n\r\n" + big);
    struct Case {
        const char* name;
        std::string url;
        const char* cause;  // what the line names; null: the cut answer
    } cases[] = {
        {"a URL no request may go to", "/v2/fullreport", "Refused URL"},
        {"an answer cut short", cutShort.Url("/switchs"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net.log.Clear();
        bool done = false;
        NetworkManage::Instance()->Get([&](HttpTaskBask&) { done = true; }, [&](HttpTaskBask&) { done = true; }, c.url);
        ASSERT_TRUE(net.StepUntil([&] { return done; }));
        for (const auto& line : net.log.Lines()) {
            EXPECT_FALSE(line.text.empty()) << "an empty line";
            EXPECT_LE(line.text.size(), 2 * engine::Log::kCutBytes + 200) << line.text.substr(0, 80);
        }
        if (c.cause) {
            EXPECT_TRUE(net.log.Contains(engine::LogLevel::Error, c.cause));
        }
    }
}
