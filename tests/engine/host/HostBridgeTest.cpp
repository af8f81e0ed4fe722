// The host bridge: outbound calls by name, and inbound messages through each receiver's fixed
// table, handled on the main loop at the next frame whatever thread sent them.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostBridge.h"
#include "engine/host/ScriptedHost.h"

using namespace engine;

namespace {

// Sets up a bridge with a scripted host behind it and one receiver, "MiProxy", whose handlers
// write message names to heard. Tests post messages or call the host, tick the runtime once and
// read heard.
class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept here as well as handed to the bridge, so tests can change the host's answers and
        // count its calls while the bridge uses it.
        host = std::make_shared<ScriptedHost>(AdvertEnd::Complete);
        bridge().SetHost(host);
        receiverObject = &rt.scenes().CreateScene("Level_1").CreateObject("MiProxy");
        owner = &receiverObject->AddComponent<Behaviour>();
        // Messages find the receiver by this name, which matches the name of the scene object.
        // Some tests call SetReceiver again under the same name to put their own table in place of
        // this one.
        bridge().SetReceiver("MiProxy", *owner,
                             {{"_rewardVideoComplete", [this] { heard.push_back("_rewardVideoComplete"); }},
                              {"_RewardClose", [this] { heard.push_back("_RewardClose"); }}});
    }
    HostBridge& bridge() { return rt.Module<HostBridge>(); }

    Runtime rt;
    std::shared_ptr<ScriptedHost> host;
    GameObject* receiverObject = nullptr;
    Behaviour* owner = nullptr;
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(HostBridgeTest, InboundMessagesGoOnlyThroughTheTableAndWaitForTheNextFrame) {
    struct Case {
        const char* object;
        const char* message;
        bool handled;
        const char* logged;
    };
    const Case cases[] = {
        {"MiProxy", "_rewardVideoComplete", true, nullptr},
        {"MiProxy", "_ExplodeEverything", false, "is not a message"},
        {"MiProxy", "Awake", false, "is not a message"},  // a real method name is still not in the table
        {"Nobody", "_rewardVideoComplete", false, "no object \"Nobody\""},
    };
    for (const Case& c : cases) {
        heard.clear();
        // A fresh capture per case, so a warning from an earlier case cannot satisfy this one.
        LogCapture log;
        bridge().PostMessage(c.object, c.message);
        EXPECT_TRUE(heard.empty()) << "never handled inside the call that posts it";
        rt.Tick(0.02f);
        EXPECT_EQ(heard.size(), c.handled ? 1u : 0u) << c.object << "." << c.message;
        // A null text means that the case makes no claim about the log.
        if (c.logged) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged)) << c.message;
        }
        // A refused message is dropped with its warning; it is not kept for another try.
        EXPECT_EQ(bridge().PendingMessages(), 0u);
    }
}

TEST_F(HostBridgeTest, MessagesFromAnotherThreadArriveInOrderOnTheMainLoop) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id handledOn;
    // This table also notes the thread the handler runs on, to be compared with the test's own
    // thread.
    bridge().SetReceiver("MiProxy", *owner, {{"_RewardClose", [&] {
                                                   handledOn = std::this_thread::get_id();
                                                   heard.push_back("_RewardClose");
                                               }},
                                              {"_rewardVideoComplete", [&] { heard.push_back("_rewardVideoComplete"); }}});
    std::thread sdk([this] {
        for (int i = 0; i < 50; ++i) {
            bridge().PostMessage("MiProxy", "_rewardVideoComplete");
            bridge().PostMessage("MiProxy", "_RewardClose");
        }
    });
    // Joining before the tick makes sure that all 100 messages are queued, so a single frame must
    // deliver the lot.
    sdk.join();
    rt.Tick(0.02f);
    ASSERT_EQ(heard.size(), 100u);
    // Messages were posted in pairs, so even places hold the first name and odd places the second.
    // One swap anywhere would fail.
    for (size_t i = 0; i < heard.size(); i += 2) {
        EXPECT_EQ(heard[i], "_rewardVideoComplete");
        EXPECT_EQ(heard[i + 1], "_RewardClose");
    }
    EXPECT_EQ(handledOn, mainThread);
}

TEST_F(HostBridgeTest, AReceiverThatIsGoneHearsNothing) {
    bridge().PostMessage("MiProxy", "_rewardVideoComplete");
    // The message is already queued when the object dies. The receiver is looked up at delivery,
    // so the result is the same warning as for a name that never existed.
    Runtime::DestroyImmediate(*receiverObject);
    LogCapture log;
    rt.Tick(0.02f);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no object \"MiProxy\""));
}

TEST_F(HostBridgeTest, AHandlerThatCausesMessagesHearsThemNextFrame) {
    // The handler posts its own message again. If the frame kept draining the queue until it was
    // empty, this would never end; the frame handles what was waiting, and the new message is left
    // for the next one.
    bridge().SetReceiver("MiProxy", *owner, {{"_RewardClose", [this] {
                                                   heard.push_back("_RewardClose");
                                                   bridge().PostMessage("MiProxy", "_RewardClose");
                                               }}});
    bridge().PostMessage("MiProxy", "_RewardClose");
    rt.Tick(0.02f);
    EXPECT_EQ(heard.size(), 1u);
    rt.Tick(0.02f);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(HostBridgeTest, TheStandInAnswersTheHostsNamesAndLacksEverythingElse) {
    // Top-level keys are class names and the inner keys their static fields. "bad" holds an array,
    // to show that a value which is not text reads as an empty string.
    host->LoadConfig(json::Json::parse(R"({"com.utility.cfg":{"appid":"a1","enable_AntiAddiction":true,"bad":[1]}})"));
    host->SetAppInfo({"com.deepisle.mine", "1.2.3", 10203});
    host->SetCohort("B");
    EXPECT_EQ(bridge().GetStaticString("com.utility.cfg", "appid"), "a1");
    EXPECT_TRUE(bridge().GetStaticBool("com.utility.cfg", "enable_AntiAddiction"));
    EXPECT_EQ(bridge().GetStaticString("com.utility.cfg", "UM_Key"), "") << "a field the host lacks reads empty";
    EXPECT_EQ(bridge().GetStaticString("com.utility.cfg", "bad"), "");
    EXPECT_EQ(bridge().GetStaticString("com.pellum.sauce.Cohort", "playerCohort"), "B");
    // An unknown class gives an empty value instead of an exception, so callers test with IsEmpty.
    EXPECT_TRUE(IsEmpty(bridge().CallStatic("com.nobody.Class", "getInstance")));

    // The installed version, the way the game asks the phone for it.
    const HostValue activity = bridge().GetStatic("CorvanePlayer", "currentActivity");
    // A host value is a variant; get_if gives null if it holds something other than an object,
    // which the assertion turns into a clear failure before the pointer is used.
    const auto* act = std::get_if<HostObject>(&activity);
    ASSERT_NE(act, nullptr);
    const std::string package = AsText(bridge().Call(*act, "getPackageName"));
    EXPECT_EQ(package, "com.deepisle.mine");
    const HostValue manager = bridge().Call(*act, "getPackageManager");
    // Arguments are variant values too, and int64_t{0} names the integer alternative exactly.
    const HostValue info = bridge().Call(std::get<HostObject>(manager), "getPackageInfo", {package, int64_t{0}});
    ASSERT_TRUE(std::holds_alternative<HostObject>(info));
    EXPECT_EQ(AsText(bridge().Get(std::get<HostObject>(info), "versionName")), "1.2.3");
    EXPECT_EQ(std::get<int64_t>(bridge().Get(std::get<HostObject>(info), "versionCode")), 10203);
    EXPECT_TRUE(IsEmpty(bridge().Call(std::get<HostObject>(manager), "getPackageInfo", {std::string("other.app"), int64_t{0}})));
    // Both lookups count, the one that found nothing included.
    EXPECT_EQ(host->CountCalls("getPackageInfo"), 2u);
}

TEST_F(HostBridgeTest, EachScriptedEndingSendsItsMessagesInOrder) {
    struct Case {
        AdvertEnd end;
        std::vector<std::string> messages;
    };
    // Skip differs from Complete in one place: the error message stands where the completion one
    // would be, and the close still comes. Error ends without any close, and Silent sends nothing,
    // so code waiting for a close cannot count on getting one.
    const Case cases[] = {
        {AdvertEnd::Complete, {"_RewardLoad", "_RewardFilled", "_RewardShow", "_rewardVideoComplete", "_RewardClose"}},
        {AdvertEnd::Skip, {"_RewardLoad", "_RewardFilled", "_RewardShow", "_rewardVideoError", "_RewardClose"}},
        {AdvertEnd::Error, {"_RewardLoad", "_rewardVideoError"}},
        {AdvertEnd::Silent, {}},
    };
    for (const Case& c : cases) {
        heard.clear();
        HostBridge::DispatchTable table;
        // The table covers all six names, so an unexpected message is heard too and would break
        // the comparison. The name is captured by value because the loop variable changes; the
        // literal it points to lasts for the whole run.
        for (const char* name : {"_RewardLoad", "_RewardFilled", "_RewardShow", "_rewardVideoComplete",
                                 "_rewardVideoError", "_RewardClose"})
            table[name] = [this, name] { heard.push_back(name); };
        bridge().SetReceiver("MiProxy", *owner, table);
        // The ending is chosen before the call, since the call below plays it out.
        host->SetAdvertEnd(c.end);
        const HostObject proxy = std::get<HostObject>(bridge().GetStatic("com.norvik.MainProxy", "instance"));
        bridge().Call(proxy, "ShowRewardedVideo");
        // One tick delivers the whole sequence, because all its messages are queued by the call
        // itself.
        rt.Tick(0.02f);
        EXPECT_EQ(heard, c.messages);
    }
    EXPECT_EQ(ScriptedHost::ParseAdvertEnd("skip"), AdvertEnd::Skip);
    // An unknown word gives an empty optional, not a default ending.
    EXPECT_FALSE(ScriptedHost::ParseAdvertEnd("sometimes").has_value());
}
