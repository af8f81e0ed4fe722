// The host bridge's inbound side: messages through each receiver's fixed table, handled on the
// main loop at the next frame whatever thread sent them, and what the host sends bounded before
// it is queued or logged.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostBridge.h"

using namespace engine;

namespace {

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        receiverObject = &rt.scenes().CreateScene("Level_1").CreateObject("MiProxy");
        owner = &receiverObject->AddComponent<Behaviour>();
        bridge().SetReceiver(
            "MiProxy", *owner,
            {{"_rewardVideoComplete", [this](const std::string&) { heard.push_back("_rewardVideoComplete"); }},
             {"_RewardClose", [this](const std::string&) { heard.push_back("_RewardClose"); }}});
    }
    HostBridge& bridge() { return rt.Module<HostBridge>(); }

    Runtime rt;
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
    bridge().SetReceiver(
        "MiProxy", *owner,
        {{"_RewardClose",
          [&](const std::string&) {
              handledOn = std::this_thread::get_id();
              heard.push_back("_RewardClose");
          }},
         {"_rewardVideoComplete", [&](const std::string&) { heard.push_back("_rewardVideoComplete"); }}});
    std::thread sdk([this] {
        for (int i = 0; i < 50; ++i) {
            bridge().PostMessage("MiProxy", "_rewardVideoComplete");
            bridge().PostMessage("MiProxy", "_RewardClose");
        }
    });
    sdk.join();
    rt.Tick(0.02f);
    ASSERT_EQ(heard.size(), 100u);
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
    bridge().SetReceiver("MiProxy", *owner, {{"_RewardClose", [this](const std::string&) {
                                                  heard.push_back("_RewardClose");
                                                  bridge().PostMessage("MiProxy", "_RewardClose");
                                              }}});
    bridge().PostMessage("MiProxy", "_RewardClose");
    rt.Tick(0.02f);
    EXPECT_EQ(heard.size(), 1u);
    rt.Tick(0.02f);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(HostBridgeTest, HostSentTextsOverTheirBoundsAreRefusedAndLoggedOnceAFrameEscaped) {
    std::vector<std::string> arguments;
    bridge().SetReceiver("MiProxy", *owner,
                         {{"_RewardClose", [&](const std::string& argument) { arguments.push_back(argument); }}});
    const std::string longest(HostBridge::kMaxNameLength, 'n');
    struct Case {
        std::string object, message, argument;
        bool queued;
    };
    const Case cases[] = {
        {"MiProxy", "_RewardClose", std::string(HostBridge::kMaxArgumentLength, 'a'), true},
        {"MiProxy", "_RewardClose", std::string(HostBridge::kMaxArgumentLength + 1, 'a'), false},
        {longest, "_RewardClose", "", true},  // queued, then dropped as nobody's
        {longest + "n", "_RewardClose", "", false},
        {"MiProxy", std::string(HostBridge::kMaxNameLength + 1, 'm'), "", false},
        {"MiProxy\n\x1b[2J", "_RewardClose", "", true},
    };
    for (const Case& c : cases) EXPECT_EQ(bridge().PostMessage(c.object, c.message, c.argument), c.queued) << c.object;
    // A name with a terminal's control sequence in it.
    EXPECT_TRUE(bridge().PostMessage("Mi\nProxy\x1b[2J", "_Reward\rClose"));

    LogCapture log;
    rt.Tick(0.02f);
    ASSERT_EQ(arguments.size(), 1u);
    EXPECT_EQ(arguments[0].size(), HostBridge::kMaxArgumentLength) << "the argument reaches its handler whole";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "3 host message(s) refused")) << "one line for the frame's refusals";
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << line.text;
        EXPECT_LE(line.text.size(), 4 * HostBridge::kLoggedLength + 200) << "no host text is logged whole";
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Mi\\nProxy\\x1b[2J"));
    LogCapture quiet;
    rt.Tick(0.02f);
    EXPECT_FALSE(quiet.Contains(LogLevel::Warning, "refused")) << "counted once, then reset";
}

TEST_F(HostBridgeTest, AFloodFromAnotherThreadIsCutAtTheQueuesBoundWithOneLine) {
    int handled = 0;
    bridge().SetReceiver("MiProxy", *owner, {{"_RewardClose", [&](const std::string&) { ++handled; }}});
    std::thread flood([this] {
        for (size_t i = 0; i < 10 * HostBridge::kMaxQueuedMessages; ++i)
            bridge().PostMessage("MiProxy", "_RewardClose");
    });
    flood.join();
    EXPECT_EQ(bridge().PendingMessages(), HostBridge::kMaxQueuedMessages);
    LogCapture log;
    rt.Tick(0.02f);
    EXPECT_EQ(handled, static_cast<int>(HostBridge::kMaxQueuedMessages));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             std::to_string(9 * HostBridge::kMaxQueuedMessages) + " host message(s) dropped"));
    EXPECT_EQ(log.Count("HostBridge"), 1u);
    // The next frame takes messages again.
    EXPECT_TRUE(bridge().PostMessage("MiProxy", "_RewardClose"));
    rt.Tick(0.02f);
    EXPECT_EQ(handled, static_cast<int>(HostBridge::kMaxQueuedMessages) + 1);
}

TEST(HostBridgePrintable, CutsAtCharactersAndEscapesWhatATerminalWouldObey) {
    struct Case {
        std::string text;
        size_t limit;
        std::string shown;
    };
    const Case cases[] = {
        {"_RewardClose", 80, "_RewardClose"},
        {"a\nb\tc\r\x1b[31m\x7f\\", 80, "a\\nb\\tc\\r\\x1b[31m\\x7f\\\\"},
        {std::string(100, 'x'), 10, std::string(10, 'x') + "…(100 bytes)"},
        {"网络超时网络超时", 7, "网络…(24 bytes)"},  // never half a character
        {std::string("a\0b", 3), 80, "a\\x00b"},
    };
    for (const Case& c : cases) EXPECT_EQ(HostBridge::Printable(c.text, c.limit), c.shown) << c.text;
}
