// The event sinks: the attribution wrapper's parameters and tokens, the analytics log line, the
// desktop's JSON-lines file and the lifecycle reports.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "game/analytics/AdjustConstants.h"
#include "game/analytics/AdjustWrapper.h"
#include "game/analytics/JsonLinesSink.h"
#include "game/analytics/RecordingSink.h"
#include "game/analytics/UMenEvent.h"
#include "game/analytics/UmengAndroidLifeCycleCallBack.h"
#include "game/flow/GameContent.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Sends events through the static wrappers UMenEvent and AdjustWrapper and checks what reaches the
// sink behind them. The fixture puts one recording sink behind both, so its entries show the
// events of either in order, and tests replace it when they need a file or a check on log order.
// The wrappers keep their sink between tests, which is why TearDown clears both. The content
// directory has to be set before the token table is reset, because tokens are read from the
// settings found there.
class SinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
        AdjustConstants::Reset();
        sink = std::make_shared<RecordingSink>();
        UMenEvent::SetSink(sink);
        AdjustWrapper::SetSink(sink);
    }
    void TearDown() override {
        UMenEvent::SetSink(nullptr);
        AdjustWrapper::Reset();
    }
    std::shared_ptr<RecordingSink> sink;
};

// Sees whether the log line came before the event.
class LogOrderSink : public IAnalyticsSink {
public:
    // The sink keeps only a reference, so the capture must be alive whenever an event is sent.
    explicit LogOrderSink(engine::LogCapture& log) : log_(log) {}
    // The log is examined at the moment of sending. A line written after the event would leave the
    // flag false, which a check at the end of the test could not tell apart.
    void SendEvent(const std::string& id) override { loggedFirst = log_.Contains("UMEN Send Event " + id); }
    void Lifecycle(const std::string&) override {}
    bool loggedFirst = false;

private:
    engine::LogCapture& log_;
};

}  // namespace

TEST_F(SinksTest, AnAttributionEventCarriesEachVariableAsCallbackAndPartnerParameter) {
    AdjustWrapper::Track("playtime_18", {{"playtime_18", "00:10:00"}, {"level", "3"}});
    ASSERT_EQ(sink->entries.size(), 1u);
    const auto& e = sink->entries[0];
    EXPECT_EQ(e.name, "playtime_18");
    EXPECT_EQ(e.token, AdjustConstants::Token("playtime_18"));
    // The parameters are compared by key, so the order in which the variables were passed does not
    // matter.
    EXPECT_EQ(e.callbackParameters, (IAttributionSink::Parameters{{"level", "3"}, {"playtime_18", "00:10:00"}}));
    EXPECT_EQ(e.partnerParameters, e.callbackParameters);

    AdjustWrapper::TrackEvent("");
    AdjustWrapper::TrackAdRevenue("topon", "{}");  // not initialized: dropped
    EXPECT_EQ(sink->entries.size(), 1u) << "an empty token is ignored";
    // The same revenue call that was dropped above gets through once the wrapper is initialized.
    AdjustWrapper::Initialize("k3d9x2m7q1wz", false, true);
    AdjustWrapper::TrackAdRevenue("topon", "{}");
    EXPECT_EQ(sink->Count("revenue", "topon"), 1u);
}

TEST_F(SinksTest, EveryAttributionEventHasAWellFormedTokenAndBadTokensAreLoggedByNameOnly) {
    for (const std::string& name : AdjustConstants::Names()) EXPECT_EQ(AdjustConstants::Token(name).size(), 6u) << name;
    const auto dir = fs::temp_directory_path() / ("deepisle-tokens-" + std::to_string(getpid()));
    fs::create_directories(dir / "settings");
    // The three entries cover a known name with a token of 14 characters, a known name with a
    // valid one of six, and an unknown name whose token is well formed. The stream is a temporary,
    // so the file is complete and closed before anything reads it.
    std::ofstream(dir / "settings" / "analytics_settings.json")
        << R"({"eventTokens":{"rv1":"SECRET_TOKEN_1","rv2":"ab12cd","made_up":"zz99zz"}})";
    GameContent::SetDirectory(dir);
    // The loop above has already used the real table, so it must be reset before the new directory
    // takes effect.
    AdjustConstants::Reset();
    engine::LogCapture log;
    // A rejected token reads as empty, and the wrapper ignores empty tokens. One bad entry does
    // not keep rv2 from loading.
    EXPECT_EQ(AdjustConstants::Token("rv1"), "");
    EXPECT_EQ(AdjustConstants::Token("rv2"), "ab12cd");
    EXPECT_EQ(AdjustConstants::NameOf("ab12cd"), "rv2");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "rv1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "made_up"));
    EXPECT_FALSE(log.Contains("SECRET_TOKEN_1")) << "a token never reaches the log";
    EXPECT_FALSE(log.Contains("zz99zz"));
    fs::remove_all(dir);
}

TEST_F(SinksTest, AnAnalyticsEventIsLoggedBeforeItIsSent) {
    engine::LogCapture log;
    auto ordered = std::make_shared<LogOrderSink>(log);
    UMenEvent::SetSink(ordered);
    UMenEvent::SendEvent(UMenEvent::rv_show);
    EXPECT_TRUE(ordered->loggedFirst);
}

TEST_F(SinksTest, TheEventFileIsPrivateAndHoldsOneJsonLinePerEventWithoutTokens) {
    const auto dir = fs::temp_directory_path() / ("deepisle-events-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / JsonLinesSink::kFileName;
    {
        auto events = std::make_shared<JsonLinesSink>(file);
        ASSERT_TRUE(events->IsOpen());
        UMenEvent::SetSink(events);
        AdjustWrapper::SetSink(events);
        UMenEvent::SendEvent(UMenEvent::banner_show);
        AdjustWrapper::Track("rv1", {{"placement", "tools"}});
        events->Lifecycle("quit");
        // Both wrappers let go of the sink, so the end of the block destroys the last owner and
        // the file is finished before it is read.
        UMenEvent::SetSink(nullptr);
        AdjustWrapper::SetSink(nullptr);
    }
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    std::ifstream in(file);
    std::string line, all;
    std::vector<engine::json::Json> lines;
    while (std::getline(in, line)) {
        // The raw text is gathered as well as parsed, so the token search below covers the whole
        // file and not just the fields checked.
        all += line;
        engine::json::Json j;
        ASSERT_TRUE(engine::json::Parse(line, j)) << line;
        lines.push_back(j);
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["sink"], "umen");
    EXPECT_EQ(lines[0]["name"], "banner_show");
    EXPECT_TRUE(lines[0].contains("time"));
    EXPECT_EQ(lines[1]["name"], "rv1");
    EXPECT_EQ(lines[1]["parameters"]["placement"], "tools");
    EXPECT_EQ(lines[2]["sink"], "lifecycle");
    EXPECT_EQ(all.find(AdjustConstants::Token("rv1")), std::string::npos) << "tokens stay out of the file";
    fs::remove_all(dir);
}

TEST_F(SinksTest, AFullEventFileIsSetAsideAndANewOneBegun) {
    const auto dir = fs::temp_directory_path() / ("deepisle-events-full-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / JsonLinesSink::kFileName;
    // One byte over the limit is enough to have the file set aside.
    std::ofstream(file) << std::string(JsonLinesSink::kMaxBytes + 1, 'x');
    {
        JsonLinesSink events(file);
        events.SendEvent("rv_show");
    }
    // The old contents survive whole under the added suffix, while the new file holds just one
    // short event line.
    EXPECT_GT(fs::file_size(fs::path(file.string() + ".1")), JsonLinesSink::kMaxBytes);
    EXPECT_LT(fs::file_size(file), 200u);
    {
        JsonLinesSink events(file);  // small again: appended to
        events.SendEvent("rv_close");
    }
    std::ifstream in(file);
    std::string first, second;
    // Finding both events in order shows that the second opening appended to the file and did not
    // truncate it or set it aside again.
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_NE(first.find("rv_show"), std::string::npos);
    EXPECT_NE(second.find("rv_close"), std::string::npos);
    fs::remove_all(dir);
}

TEST_F(SinksTest, LifecycleReportsEachPauseResumeAndTheQuitOnce) {
    engine::Runtime rt;
    UmengAndroidLifeCycleCallBack::Instance();
    rt.Tick(0.02f);
    // Losing focus and being paused describe one interruption, so the two signals give one report.
    // The same holds on the way back: four signals become one pause and one resume.
    rt.SendApplicationFocus(false);
    rt.SendApplicationPause(true);  // the same pause
    rt.SendApplicationPause(false);
    rt.SendApplicationFocus(true);
    rt.Quit();
    EXPECT_EQ(sink->Names("lifecycle"), (std::vector<std::string>{"pause", "resume", "quit"}));
}
