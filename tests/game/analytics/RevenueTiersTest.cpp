// The eighth advert of the first day asks the local reporting server for the eCPM estimate and
// sends the tiers it earns, once.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/analytics/AdjustConstants.h"
#include "game/analytics/AdjustWrapper.h"
#include "game/analytics/RecordingSink.h"
#include "game/analytics/TrackEventManager.h"
#include "game/flow/GameContent.h"
#include "game/net/ServicesSettings.h"
#include "services/ServicesServer.h"
#include "tests/game/net/NetTestSupport.h"

using namespace game;

// Starts a local reporting server that answers with an estimate of 8, points the services settings
// at it, and feeds adverts to the manager until the answer arrives. Seven rewarded videos and one
// interstitial make the eighth advert, which triggers the request. The server and the address must
// be ready before that. An estimate of 8 earns the tiers 5 and 8 but not 10.
TEST(RevenueTiersTest, TheEighthAdvertOfTheFirstDaySendsTheTiersOfItsEstimateOnce) {
    nettest::NetRuntime net;
    GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
    AdjustConstants::Reset();
    auto sink = std::make_shared<RecordingSink>();
    AdjustWrapper::SetSink(sink);
    ServicesSettings::Reset();
    ServicesSettings::Load(std::filesystem::path(DEEPISLE_CONTENT_DIR) / "settings" / "services.json");
    deepisle::ServicesAnswers answers;
    answers.publisherKey = ServicesSettings::Current().localPublisherKey;
    answers.ecpm = "8";
    deepisle::ServicesServer server(answers);
    ASSERT_TRUE(server.Start());
    ServicesSettings::UseLocalServer(server.Url());
    // The client is given the same publisher key that the server was set up with.
    ServicesSettings::Current().publisherKey = answers.publisherKey;

    TrackEventManager& manager = *TrackEventManager::Instance();
    net.Steps(1);
    for (int i = 0; i < 7; ++i) manager.ShowRV();
    manager.ShowIV();
    // The answer comes over a real connection, so the test steps until it is in and does not count
    // on a fixed number of frames.
    ASSERT_TRUE(net.StepUntil([&] { return manager.isWebResult; }));
    EXPECT_EQ(manager.ecpm, 8.0f);
    EXPECT_EQ(sink->Count("adjust", "rv_and_iv8_and_ecpm5"), 1u);
    EXPECT_EQ(sink->Count("adjust", "rv_and_iv8_and_ecpm8"), 1u);
    EXPECT_EQ(sink->Count("adjust", "rv_and_iv8_and_ecpm10"), 0u);
    manager.ShowIV();  // the ninth
    // Thirty further steps leave time for a second answer, which would raise the count to 2 if the
    // ninth advert had asked again.
    net.Steps(30);
    EXPECT_EQ(sink->Count("adjust", "rv_and_iv8_and_ecpm5"), 1u);
    AdjustWrapper::Reset();
    ServicesSettings::Reset();
}

// With the shipped settings there is no reporting host: the eighth advert asks nobody, and says so.
TEST(RevenueTiersTest, WithoutAReportingHostNoRequestIsMade) {
    nettest::NetRuntime net;
    GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
    AdjustConstants::Reset();
    ServicesSettings::Reset();
    ServicesSettings::Load(std::filesystem::path(DEEPISLE_CONTENT_DIR) / "settings" / "services.json");
    ASSERT_TRUE(ServicesSettings::Current().reportHost.empty());
    TrackEventManager& manager = *TrackEventManager::Instance();
    manager.isWebResult = true;
    net.Steps(1);
    for (int i = 0; i < 8; ++i) manager.ShowRV();
    net.Steps(5);
    EXPECT_TRUE(net.log.Contains(engine::LogLevel::Warning, "no reporting host"));
    EXPECT_FALSE(net.log.Contains("Web request refused"));
    EXPECT_TRUE(manager.isWebResult) << "nothing is waited for";
    ServicesSettings::Reset();
}
