#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/WallClock.h"
#include "engine/locale/Localization.h"
#include "engine/ui/UiSystem.h"
#include "game/analytics/AdjustWrapper.h"
#include "game/analytics/RecordingSink.h"
#include "game/movement/PlayerInput.h"
#include "game/net/AntiAddictionBehaviour.h"
#include "game/net/AntiAddictionData.h"
#include "game/net/IdentityVerify.h"
#include "game/net/ModalBlock.h"
#include "game/net/ServerData.h"
#include "game/net/ServicesSettings.h"
#include "services/ServicesServer.h"
#include "tests/game/net/NetTestSupport.h"

using namespace game;
using Outcome = AntiAddictionBehaviour::Outcome;

namespace {

using nettest::kAdult;
using nettest::kMinor;

class ComplianceFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>(engine::DateTime{2026, 12, 24, 10, 0, 0, 0});
        engine::WallClock::Install(clock);
        net.rt.Module<engine::UiSystem>().SetDrawingEnabled(false);
        ServicesSettings::Reset();
        ServicesSettings::Load(std::filesystem::path(DEEPISLE_CONTENT_DIR) / "settings" / "services.json");
        ServerData::Reset();
        ModalBlock::Reset();
        ASSERT_TRUE(localization.LoadDirectory(std::filesystem::path(DEEPISLE_CONTENT_DIR) / "locale"));
        localization.SetLanguage(engine::Localization::kChinese);
    }
    void TearDown() override {
        ModalBlock::Reset();
        ServicesSettings::Reset();
        engine::WallClock::Install(nullptr);
    }
    void Serve(deepisle::ServicesAnswers a = {}) {
        a.appCode = "0123456789abcdef0123456789abcdef";
        a.publisherKey = "0123456789abcdef0123456789abcdef01234567";
        server = std::make_unique<deepisle::ServicesServer>(a);
        ASSERT_TRUE(server->Start());
        ServicesSettings::UseLocalServer(server->Url());
    }
    // A verified player from an earlier run.
    void StoreVerified(const std::string& number) {
        AntiAddictionData::SetIsAuthentication(true);
        AntiAddictionData::SetUserIdentity(number);
    }
    AntiAddictionBehaviour& StartCheck() {
        AntiAddictionBehaviour* check = AntiAddictionBehaviour::Instance();
        check->enableDetection = true;
        return *check;
    }
    void Type(UserInfoUI& form, const std::string& name, const std::string& number) {
        form.userName->SetText(name);
        form.userId->SetText(number);
    }
    // Frames of one second, the wall clock moving with them.
    void PlaySeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock->Advance(1.0);
            net.rt.Tick(1.0f);
        }
    }

    nettest::NetRuntime net;
    engine::Localization localization;
    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<deepisle::ServicesServer> server;
};

}  // namespace

TEST_F(ComplianceFlowTest, TheServerDecodesExactlyWhatWasTyped) {
    Serve();
    const std::string names[] = {"张三", "A&B=C+D", "O'Brien 李%20", "阿卜杜·热合曼"};
    for (const auto& name : names) {
        int finished = 0;
        std::string failure;
        IdentityVerify::Idenauthen(
            kAdult, name, [&] { ++finished; }, [&](const std::string& m) { failure = m; });
        ASSERT_TRUE(net.StepUntil([&] { return finished || !failure.empty(); }));
        EXPECT_EQ(finished, 1) << failure;
        EXPECT_EQ(server->lastName(), name);
        EXPECT_EQ(server->lastIdNo(), kAdult);
    }
}

TEST_F(ComplianceFlowTest, VerificationFailuresKeepTheFormUpWithTheirMessage) {
    struct Case {
        const char* name;
        bool refuse;
        bool wrongAppCode;
        bool serverDown;
        bool offline;
        const char* hint;
    } cases[] = {
        {"refused pair", true, false, false, false, "身份证信息不匹配"},
        {"wrong app code (401 with a body)", false, true, false, false, "AppCode 无效"},
        {"no server", false, false, true, false, "服务器无响应!"},
        {"offline", false, false, false, true, "无网络..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        deepisle::ServicesAnswers a;
        a.refuseIdentity = c.refuse;
        Serve(a);
        // Changed after Serve, so the server still expects the good code and turns this one down.
        if (c.wrongAppCode) ServicesSettings::Current().appCode = "ffffffffffffffffffffffffffffffff";
        // Stopping it after Serve keeps the settings pointed at an address where nobody answers,
        // which differs from being offline.
        if (c.serverDown) server->Stop();
        engine::Reachability::SetMode(c.offline ? engine::ReachabilityMode::Offline : engine::ReachabilityMode::Online);
        UserInfoUI& form = *ComplianceScreen::Get().userInfo;
        int committed = 0;
        form.Show([&] { ++committed; });
        Type(form, "张三", kAdult);
        form.btn_commit->Click();
        ASSERT_TRUE(net.StepUntil([&] { return !form.IsVerifying(); }));
        EXPECT_EQ(form.hintText->text, c.hint);
        EXPECT_TRUE(form.IsShown());
        // The button must work again, or the player could not try a second time after a failure.
        EXPECT_TRUE(form.btn_commit->interactable);
        EXPECT_EQ(committed, 0);
        EXPECT_FALSE(AntiAddictionData::IsAuthentication());
        form.Close();
        // Reachability is static, so the offline case must not leak into whatever runs next.
        engine::Reachability::SetMode(engine::ReachabilityMode::Online);
    }
}

TEST_F(ComplianceFlowTest, AnEnglishPlayerReadsTheFormsOwnHintsInEnglish) {
    localization.SetLanguage(engine::Localization::kEnglish);
    const auto hasChinese = [](const std::string& text) {
        // The lead bytes of U+3000..U+9FFF (CJK punctuation, kana, ideographs) and U+FF00.. (full width).
        for (unsigned char c : text)
            if ((c >= 0xE3 && c <= 0xE9) || c == 0xEF) return true;
        return false;
    };
    struct Case {
        const char* name;
        bool typed;
        bool serverDown;
        bool offline;
        const char* hint;
    } cases[] = {
        {"nothing typed", false, false, false, "The information you entered is incorrect, please try again"},
        {"no server", true, true, false, "The server is not responding!"},
        {"offline", true, false, true, "No network..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Serve();
        if (c.serverDown) server->Stop();
        engine::Reachability::SetMode(c.offline ? engine::ReachabilityMode::Offline : engine::ReachabilityMode::Online);
        UserInfoUI& form = *ComplianceScreen::Get().userInfo;
        form.Show([] {});
        if (c.typed) Type(form, "Zhang San", kAdult);
        form.btn_commit->Click();
        if (c.serverDown) {
            EXPECT_EQ(form.hintText->text, "Verifying…");
        }
        if (c.typed) {
            ASSERT_TRUE(net.StepUntil([&] { return !form.IsVerifying(); }));
        }
        EXPECT_EQ(form.hintText->text, c.hint);
        EXPECT_FALSE(hasChinese(form.hintText->text)) << form.hintText->text;
        form.Close();
        engine::Reachability::SetMode(engine::ReachabilityMode::Online);
    }
}

TEST_F(ComplianceFlowTest, AMinorsFirstStartEndsInTheNoticeAndNothingPersonalIsKept) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("deepisle_aa_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string error;
    auto disk = engine::PrefsStore::Open(dir, &error);
    ASSERT_TRUE(disk) << error;
    engine::Prefs::Bind(disk.get());
    Serve();
    auto sink = std::make_shared<RecordingSink>();
    AdjustWrapper::SetSink(sink);
    const std::string name = "王小明";

    AntiAddictionBehaviour& check = StartCheck();
    UserInfoUI* form = nullptr;
    ASSERT_TRUE(net.StepUntil([&] { return (form = ComplianceScreen::Get().userInfo.Get()) && form->IsShown(); }));
    EXPECT_FALSE(PlayerInput::Joystick().Enabled()) << "the form is modal";
    form->btn_commit->Click();
    EXPECT_EQ(form->hintText->text, "您输入的信息有误,请重新输入") << "nothing typed";
    Type(*form, name, kMinor);
    form->btn_commit->Click();
    EXPECT_TRUE(form->IsVerifying());
    EXPECT_FALSE(form->btn_commit->interactable) << "one verification at a time";
    ASSERT_TRUE(net.StepUntil([&] { return check.outcome() == Outcome::Limited; }));
    EXPECT_FALSE(form->IsShown());
    AntiAddictionHint* hint = ComplianceScreen::Get().hint.Get();
    ASSERT_TRUE(hint->IsShown());
    EXPECT_FALSE(PlayerInput::Joystick().Enabled());
    EXPECT_TRUE(AntiAddictionData::IsAuthentication());
    EXPECT_EQ(AntiAddictionData::UserIdentity(), "20150601");
    EXPECT_TRUE(net.log.Contains("AntiAddictionBehaviour 未成年"));

    for (const char* event : {"install_18", "opentimes_18", "install_18_popup"})
        EXPECT_EQ(sink->Count("adjust", event), 1u) << event;

    // The only button quits through the app's normal quit, which tells the minor's play span.
    hint->confirmBtn->Click();
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_FALSE(hint->IsShown());
    clock->Advance(75);
    net.rt.Quit();
    EXPECT_EQ(sink->Count("adjust", "playtime_18"), 1u);
    AdjustWrapper::Reset();

    engine::Prefs::Bind(net.store.get());
    disk.reset();
    for (const auto& line : net.log.Lines()) {
        EXPECT_EQ(line.text.find(kMinor), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(name), std::string::npos) << line.text;
    }
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.find(kMinor), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(name), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find("201506010016"), std::string::npos) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 1);
    fs::remove_all(dir);
}

TEST_F(ComplianceFlowTest, AVerifiedAdultIsNeverAskedAgain) {
    Serve();
    StoreVerified(kAdult);
    AntiAddictionBehaviour& check = StartCheck();
    // Thirty steps leave time for a request to go out, so the zero below means that the stored
    // identity alone settled the outcome.
    net.Steps(30);
    EXPECT_EQ(check.outcome(), Outcome::Adult);
    EXPECT_EQ(server->switchRequests() + server->vacationRequests() + server->identityRequests(), 0);
    EXPECT_TRUE(PlayerInput::Joystick().Enabled());
}

TEST_F(ComplianceFlowTest, TheSwitchesDecideWhetherToAskAndToLimit) {
    struct Case {
        const char* name;
        bool authentication, antiAddiction, envelope, verifiedMinor, serverDown;
        Outcome outcome;
    } cases[] = {
        {"no verification asked: free this run", false, true, false, false, false, Outcome::Free},
        {"the same inside the envelope", false, true, true, false, false, Outcome::Free},
        {"verification asked: the form", true, true, true, false, false, Outcome::Form},
        {"no switch answer: the form", true, true, false, false, true, Outcome::Form},
        {"a minor with the limit off plays", true, false, false, true, false, Outcome::Free},
        {"a minor with the limit on, in the envelope", true, true, true, true, false, Outcome::Limited},
        {"a minor without an answer is limited", true, true, false, true, true, Outcome::Limited},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nettest::NetRuntime local;
        local.rt.Module<engine::UiSystem>().SetDrawingEnabled(false);
        ModalBlock::Reset();
        deepisle::ServicesAnswers a;
        a.authentication = c.authentication;
        a.antiAddiction = c.antiAddiction;
        a.envelope = c.envelope;
        Serve(a);
        if (c.serverDown) server->Stop();
        if (c.verifiedMinor) StoreVerified(kMinor);
        AntiAddictionBehaviour& check = StartCheck();
        ASSERT_TRUE(local.StepUntil(
            [&] { return check.outcome() != Outcome::None && check.outcome() != Outcome::AskingServer; }));
        EXPECT_EQ(check.outcome(), c.outcome) << AntiAddictionBehaviour::OutcomeName(check.outcome());
        if (!c.serverDown && c.envelope) {
            EXPECT_EQ(ServerData::data().anti_addiction, c.antiAddiction);
        }
    }
}

TEST_F(ComplianceFlowTest, TheHolidayHourEndsAtOneSecondPastNine) {
    struct Case {
        const char* name;
        engine::DateTime start;
        bool vacation;
        int noticeAfterSeconds;  // 0: at once
    } cases[] = {
        {"holiday, 20:30", {2026, 10, 1, 20, 30, 0, 0}, true, 30 * 60 + 1},
        {"holiday, 21:10", {2026, 10, 1, 21, 10, 0, 0}, true, 0},
        {"holiday, 19:59", {2026, 10, 1, 19, 59, 0, 0}, true, 0},
        {"no holiday, 20:30", {2026, 10, 1, 20, 30, 0, 0}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nettest::NetRuntime local;
        local.rt.Module<engine::UiSystem>().SetDrawingEnabled(false);
        ModalBlock::Reset();
        clock->Set(c.start);
        deepisle::ServicesAnswers a;
        a.vacation = c.vacation;
        Serve(a);
        StoreVerified(kMinor);
        AntiAddictionBehaviour& check = StartCheck();
        ASSERT_TRUE(local.StepUntil(
            [&] { return check.outcome() == Outcome::Holiday || check.outcome() == Outcome::Limited; }, 0.0f));
        if (c.noticeAfterSeconds == 0) {
            EXPECT_EQ(check.outcome(), Outcome::Limited);
            continue;
        }
        EXPECT_EQ(check.outcome(), Outcome::Holiday);
        EXPECT_TRUE(local.log.Contains("可以正常游戏"));
        // Play until one second short of the notice: still free.
        for (int i = 0; i < c.noticeAfterSeconds - 1; ++i) {
            clock->Advance(1.0);
            local.rt.Tick(1.0f);
        }
        EXPECT_EQ(clock->Now().ToText(), "2026-10-01T21:00:00");
        EXPECT_EQ(check.outcome(), Outcome::Holiday);
        clock->Advance(1.0);
        local.rt.Tick(1.0f);
        ASSERT_TRUE(local.StepUntil([&] { return check.outcome() == Outcome::Limited; }, 0.0f));
        EXPECT_TRUE(ComplianceScreen::Get().hint->IsShown());
    }
}

TEST(UAServerDataTest, TheRecordReadsBareOrInItsEnvelope) {
    using engine::json::Json;
    // With a code, only 0 together with data is accepted. An object without one is read as the
    // bare record, and a missing flag keeps its default, which is why an unrelated object still
    // yields authentication true.
    struct Case {
        Json answer;
        bool ok;
        bool authentication;
    } cases[] = {
        {Json{{"authentication", false}, {"anti_addiction", true}}, true, false},
        {Json{{"code", 0}, {"data", {{"authentication", false}}}}, true, false},
        {Json{{"code", 3}, {"data", {{"authentication", false}}}}, false, true},
        {Json{{"code", 0}}, false, true},
        {Json::array(), false, true},
        {Json{{"app", "x"}}, true, true},
    };
    for (const auto& c : cases) {
        const auto r = UAServerData::FromAnswer(c.answer);
        EXPECT_EQ(r.has_value(), c.ok) << c.answer.dump();
        // A refused answer has no record to look into, so the third value of those rows is not
        // compared.
        if (r) {
            EXPECT_EQ(r->authentication, c.authentication) << c.answer.dump();
        }
    }
}
