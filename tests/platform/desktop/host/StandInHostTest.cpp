// The stand-in host: the host's names answered from its configuration and the app's info, and
// each scripted ending of an advert sent back as the host's messages, in order.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostBridge.h"
#include "engine/json/Json.h"
#include "platform/desktop/host/ScriptedHost.h"

using namespace engine;
using platform::AdvertEnd;
using platform::ScriptedHost;
using platform::StandInHost;

namespace {

constexpr const char* kGetPackageInfo = "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;";

class StandInHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_shared<ScriptedHost>(AdvertEnd::Complete);
        bridge().SetHost(host);
        owner = &rt.scenes().CreateScene("Level_1").CreateObject("MiProxy").AddComponent<Behaviour>();
    }
    HostBridge& bridge() { return rt.Module<HostBridge>(); }

    Runtime rt;
    std::shared_ptr<ScriptedHost> host;
    Behaviour* owner = nullptr;
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(StandInHostTest, TheStandInAnswersTheHostsNamesAndLacksEverythingElse) {
    host->LoadConfig(json::Json::parse(R"({"com.utility.cfg":{"appid":"a1","enable_AntiAddiction":true,"bad":[1]}})"));
    host->SetAppInfo({"com.deepisle.mine", "1.2.3", 10203});
    host->SetCohort("B");
    EXPECT_EQ(bridge().GetStaticString("com.utility.cfg", "appid"), "a1");
    EXPECT_TRUE(bridge().GetStaticBool("com.utility.cfg", "enable_AntiAddiction"));
    EXPECT_EQ(bridge().GetStaticString("com.utility.cfg", "UM_Key"), "") << "a field the host lacks reads empty";
    EXPECT_EQ(bridge().GetStaticString("com.utility.cfg", "bad"), "");
    EXPECT_EQ(bridge().GetStaticString("com.pellum.sauce.Cohort", "playerCohort"), "B");
    EXPECT_TRUE(IsEmpty(bridge().CallStatic("com.nobody.Class", "getInstance", "()Ljava/lang/Object;")));

    // The installed version, the way the game asks the phone for it.
    const HostValue activity =
        bridge().GetStatic(StandInHost::kPlayerClass, "currentActivity", "Landroid/app/Activity;");
    const auto* act = std::get_if<HostObject>(&activity);
    ASSERT_NE(act, nullptr);
    const std::string package = AsText(bridge().Call(*act, "getPackageName", "()Ljava/lang/String;"));
    EXPECT_EQ(package, "com.deepisle.mine");
    const HostValue manager = bridge().Call(*act, "getPackageManager", "()Landroid/content/pm/PackageManager;");
    const HostValue info =
        bridge().Call(std::get<HostObject>(manager), "getPackageInfo", kGetPackageInfo, {package, int64_t{0}});
    ASSERT_TRUE(std::holds_alternative<HostObject>(info));
    EXPECT_EQ(AsText(bridge().Get(std::get<HostObject>(info), "versionName", HostBridge::kText)), "1.2.3");
    EXPECT_EQ(std::get<int64_t>(bridge().Get(std::get<HostObject>(info), "versionCode", "I")), 10203);
    EXPECT_TRUE(IsEmpty(bridge().Call(std::get<HostObject>(manager), "getPackageInfo", kGetPackageInfo,
                                      {std::string("other.app"), int64_t{0}})));
    EXPECT_EQ(host->CountCalls("getPackageInfo"), 2u);
}

TEST_F(StandInHostTest, EachScriptedEndingSendsItsMessagesInOrder) {
    struct Case {
        AdvertEnd end;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {AdvertEnd::Complete, {"_RewardLoad", "_RewardFilled", "_RewardShow", "_rewardVideoComplete", "_RewardClose"}},
        {AdvertEnd::Skip, {"_RewardLoad", "_RewardFilled", "_RewardShow", "_rewardVideoError", "_RewardClose"}},
        {AdvertEnd::Error, {"_RewardLoad", "_rewardVideoError"}},
        {AdvertEnd::Silent, {}},
    };
    for (const Case& c : cases) {
        heard.clear();
        HostBridge::DispatchTable table;
        for (const char* name : {"_RewardLoad", "_RewardFilled", "_RewardShow", "_rewardVideoComplete",
                                 "_rewardVideoError", "_RewardClose"})
            table[name] = [this, name](const std::string&) { heard.push_back(name); };
        bridge().SetReceiver("MiProxy", *owner, table);
        host->SetAdvertEnd(c.end);
        const HostObject proxy =
            std::get<HostObject>(bridge().GetStatic("com.norvik.MainProxy", "instance", "Lcom/norvik/MainProxy;"));
        bridge().Call(proxy, "ShowRewardedVideo", HostBridge::kNoArguments);
        rt.Tick(0.02f);
        EXPECT_EQ(heard, c.messages);
    }
    EXPECT_EQ(ScriptedHost::ParseAdvertEnd("skip"), AdvertEnd::Skip);
    EXPECT_FALSE(ScriptedHost::ParseAdvertEnd("sometimes").has_value());
}

TEST_F(StandInHostTest, AMemberAskedWithAnotherTypeThanThePhonesYieldsNothing) {
    host->LoadConfig(json::Json::parse(R"({"com.utility.cfg":{"appid":"a1","enable_AntiAddiction":true}})"));
    struct Case {
        std::function<HostValue()> ask;
        bool answered;
    };
    const Case cases[] = {
        {[&] { return bridge().GetStatic("com.utility.cfg", "appid", HostBridge::kText); }, true},
        {[&] { return bridge().GetStatic("com.utility.cfg", "appid", "Z"); }, false},
        {[&] { return bridge().GetStatic("com.utility.cfg", "enable_AntiAddiction", "Z"); }, true},
        {[&] { return bridge().GetStatic("com.utility.cfg", "enable_AntiAddiction", HostBridge::kText); }, false},
        {[&] { return bridge().GetStatic("com.norvik.MainProxy", "instance", "Lcom/norvik/MainProxy;"); }, true},
        {[&] { return bridge().GetStatic("com.norvik.MainProxy", "instance", "Ljava/lang/Object;"); }, false},
        {[&] {
             return bridge().CallStatic("com.xiaomi.BannerActivity", "GetInstance", "()Lcom/xiaomi/BannerActivity;");
         },
         true},
        {[&] { return bridge().CallStatic("com.xiaomi.BannerActivity", "GetInstance", "()V"); }, false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(!IsEmpty(c.ask()), c.answered);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "which is not its type"), !c.answered);
    }
}
