/*
 * These tests check the signed revenue query: the body it sends, its signature, how the answer
 * becomes a value, and which tier events that value earns. The first two work on fixed inputs
 * without a network. The last sends real requests to a local services server that computes the
 * signature itself, so both sides have to agree on it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/analytics/RevenueRequest.h"
#include "game/net/ServicesSettings.h"
#include "services/ServicesServer.h"
#include "tests/game/net/NetTestSupport.h"

using game::RevenueRequest;

TEST(RevenueRequestTest, TheSignatureMatchesAHandWorkedExample) {
    // A single day is asked for, so start and end are the same number; the time of day does not
    // appear.
    const std::string body = RevenueRequest::Body(engine::DateTime{2026, 12, 24, 9, 0, 0, 0});
    EXPECT_EQ(body, R"({"startdate":20261224,"enddate":20261224,"metric":["cy_estimate_revenue_ecpm"]})");
    // The signature depends on the exact body text, the key and the timestamp, so a changed space
    // or key order in the body gives other digests. Passing the timestamp in keeps the result
    // repeatable.
    const auto s = RevenueRequest::Sign(body, "0123456789abcdef0123456789abcdef01234567", 1798070400000);
    EXPECT_EQ(s.contentMd5, "DFDB45F22C0E01C2D87586C28A36FAC5");
    EXPECT_EQ(s.timestamp, "1798070400000");
    EXPECT_EQ(s.signature, "8603B9A7911C18426D24288D685C81B4");
}

// The value must be text, either at the top level or inside records: "12" gives 12, but the bare
// number 7.5 gives none.
TEST(RevenueRequestTest, TheAnswersValueAndItsTiers) {
    struct Case {
        std::string answer;
        std::optional<float> ecpm;
    } answers[] = {
        {R"({"records":[{"cy_estimate_revenue_ecpm":"8.25"}]})", 8.25f},
        {R"({"cy_estimate_revenue_ecpm":"12"})", 12.0f},
        {R"({"cy_estimate_revenue_ecpm":""})", std::nullopt},
        {R"({"cy_estimate_revenue_ecpm":7.5})", std::nullopt},
        {"<html>error</html>", std::nullopt},
    };
    for (const auto& c : answers) EXPECT_EQ(RevenueRequest::ParseEcpm(c.answer), c.ecpm) << c.answer;

    using V = std::vector<std::string>;
    // Tiers add up and their bounds are inclusive: 8.0 earns the events for 5 and 8, while 4.99
    // earns none.
    struct Tier {
        float ecpm;
        V events;
    } tiers[] = {
        {4.99f, {}},
        {5.0f, {"rv_and_iv8_and_ecpm5"}},
        {8.0f, {"rv_and_iv8_and_ecpm5", "rv_and_iv8_and_ecpm8"}},
        {10.0f, {"rv_and_iv8_and_ecpm5", "rv_and_iv8_and_ecpm8", "rv_and_iv8_and_ecpm10"}},
        {15.0f, {"rv_and_iv8_and_ecpm5", "rv_and_iv8_and_ecpm8", "rv_and_iv8_and_ecpm10", "rv_and_iv8_and_ecpm15"}},
    };
    for (const auto& t : tiers) EXPECT_EQ(RevenueRequest::Tiers(t.ecpm), t.events) << t.ecpm;
}

TEST(RevenueRequestTest, TheServerRecomputesTheSignature) {
    nettest::NetRuntime net;
    game::ServicesSettings::Reset();
    game::ServicesSettings::Load(std::filesystem::path(DEEPISLE_CONTENT_DIR) / "settings" / "services.json");
    deepisle::ServicesAnswers a;
    a.publisherKey = game::ServicesSettings::Current().localPublisherKey;
    a.ecpm = "8";
    deepisle::ServicesServer server(a);
    ASSERT_TRUE(server.Start());
    // Has to follow Load, which would otherwise put the loaded addresses back.
    game::ServicesSettings::UseLocalServer(server.Url());

    struct Case {
        const char* name;
        std::string key;
        std::optional<float> ecpm;
    } cases[] = {
        {"signed with the right key", a.publisherKey, 8.0f},
        {"signed with another key: an error page, no value", std::string(40, 'f'), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the client's key changes; the server keeps the one it was given, so the second case
        // must fail there.
        game::ServicesSettings::Current().publisherKey = c.key;
        bool done = false;
        // Starts at -1 so that an empty result has to come from the callback and cannot be
        // mistaken for an untouched variable.
        std::optional<float> got = -1.0f;
        RevenueRequest::Send([&](std::optional<float> ecpm) {
            done = true;
            got = ecpm;
        });
        ASSERT_TRUE(net.StepUntil([&] { return done; }));
        EXPECT_EQ(got, c.ecpm);
        // The key signs the request but must not appear in any log line, whether the request
        // succeeds or fails.
        for (const auto& line : net.log.Lines()) EXPECT_EQ(line.text.find(c.key), std::string::npos) << line.text;
    }
    // Exactly one mismatch: the right key passed and the other was refused.
    EXPECT_EQ(server.signatureFailures(), 1);
    EXPECT_EQ(RevenueRequest::Tiers(8.0f).size(), 2u);
    game::ServicesSettings::Reset();
}
