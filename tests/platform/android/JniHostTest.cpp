// The phone's JNI host against a real JVM (made once per process, with -Xcheck:jni): the game's own
// callers read the host's configuration and version, start every advert, vibrate and open a page
// through small Java classes with the host's names and members; the Java side answers from a
// thread of its own and each message reaches the game on the next frame. The JVM's own count of
// JNI global references (from its thread dump) ends where it started, and every object the host
// classes handed out can be collected once released.
#include <gtest/gtest.h>
#include <jni.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostBridge.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/ads/HostAppInfo.h"
#include "game/ads/MiProxy.h"
#include "game/ads/NativeAdFeed.h"
#include "game/ads/NativeInterstitial.h"
#include "game/ads/PellumSauce.h"
#include "game/ads/PlatformCfg.h"
#include "game/flow/GameContent.h"
#include "game/flow/SaveDataManager.h"
#include "game/presentation/Vibration.h"
#include "platform/android/AndroidHaptics.h"
#include "platform/android/AndroidUrlOpener.h"
#include "platform/android/JniHost.h"

using engine::HostBridge;
using engine::HostObject;
using engine::HostValue;
using engine::LogCapture;
using engine::LogLevel;
using platform::JniHost;

// Under the sanitizers: the JVM takes SIGSEGV for its own null checks and safepoints, so the
// address sanitizer must leave that signal to it; the JVM's own allocations are not ours to judge.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"; }

namespace {

JavaVM* g_vm = nullptr;

// The JVM for the whole process. Its -Xcheck:jni reports go to the process's standard output,
// which is kept in a file while the tests run; a report there fails the run.
class Jvm : public ::testing::Environment {
public:
    void SetUp() override {
        std::fflush(stdout);
        savedOut_ = dup(STDOUT_FILENO);
        const int file = open(outPath_.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        ASSERT_GE(file, 0);
        dup2(file, STDOUT_FILENO);
        close(file);

        std::string classPath = std::string("-Djava.class.path=") + DEEPISLE_JAVA_CLASSES;
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
    }
    void TearDown() override {
        std::fflush(stdout);
        dup2(savedOut_, STDOUT_FILENO);
        close(savedOut_);
        std::ifstream in(outPath_);
        std::stringstream all;
        all << in.rdbuf();
        std::fputs(all.str().c_str(), stdout);
        std::remove(outPath_.c_str());
        // "WARNING in native method: ..." for a misuse; "JNI local refs: N, exceeds capacity" for
        // local references left to pile up on a thread that never returns to Java.
        for (const char* report : {"in native method", "JNI local refs:"})
            EXPECT_EQ(all.str().find(report), std::string::npos) << "-Xcheck:jni reported: " << report;
        // Not destroyed: a JVM can be made once per process, and the process ends here.
    }

private:
    std::string outPath_ = ::testing::TempDir() + "jni-check-" + std::to_string(getpid()) + ".txt";
    int savedOut_ = -1;
};

[[maybe_unused]] ::testing::Environment* const kJvm = ::testing::AddGlobalTestEnvironment(new Jvm);

JNIEnv* Env() {
    void* env = nullptr;
    g_vm->GetEnv(&env, JNI_VERSION_1_6);
    return static_cast<JNIEnv*>(env);
}

// The Java side's probe, reached with plain JNI so that the host under test never measures itself.
class Probe {
public:
    static int GlobalRefs() { return CallInt("globalRefs"); }
    static int HandedOutAlive() { return CallInt("handedOutAlive"); }
    static void AwaitSenders() { CallVoid("awaitSenders", "()V"); }
    static std::string Calls() {
        JNIEnv* env = Env();
        env->PushLocalFrame(8);
        jclass probe = env->FindClass("hostprobe/Probe");
        auto text = static_cast<jstring>(
            env->CallStaticObjectMethod(probe, env->GetStaticMethodID(probe, "calls", "()Ljava/lang/String;")));
        Check(env);
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string out = chars;
        env->ReleaseStringUTFChars(text, chars);
        Check(env);
        env->PopLocalFrame(nullptr);
        return out;
    }
    // The native method called from Java, on the test's thread, with texts made in Java from UTF-16.
    static void Send(const std::u16string& receiver, const std::u16string& method, const std::u16string& argument) {
        JNIEnv* env = Env();
        env->PushLocalFrame(8);
        jclass probe = env->FindClass("hostprobe/Probe");
        auto text = [&](const std::u16string& s) {
            return env->NewString(reinterpret_cast<const jchar*>(s.data()), static_cast<jsize>(s.size()));
        };
        env->CallStaticVoidMethod(
            probe, env->GetStaticMethodID(probe, "send", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
            text(receiver), text(method), text(argument));
        Check(env);
        env->PopLocalFrame(nullptr);
    }

private:
    static int CallInt(const char* method) {
        JNIEnv* env = Env();
        env->PushLocalFrame(8);
        jclass probe = env->FindClass("hostprobe/Probe");
        const int n = env->CallStaticIntMethod(probe, env->GetStaticMethodID(probe, method, "()I"));
        Check(env);
        env->PopLocalFrame(nullptr);
        return n;
    }
    static void CallVoid(const char* method, const char* signature) {
        JNIEnv* env = Env();
        env->PushLocalFrame(8);
        jclass probe = env->FindClass("hostprobe/Probe");
        env->CallStaticVoidMethod(probe, env->GetStaticMethodID(probe, method, signature));
        Check(env);
        env->PopLocalFrame(nullptr);
    }
    static void Check(JNIEnv* env) {
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            ADD_FAILURE() << "the probe threw";
        }
    }
};

class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(g_vm, nullptr);
        Probe::GlobalRefs();  // the first thread dump sets up what it needs
        refsBefore = Probe::GlobalRefs();
        Probe::Calls();
        store = engine::PrefsStore::OpenInMemory();
        engine::Prefs::Bind(store.get());
        game::SaveDataManager::ResetCaches();
        game::GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
        host = std::make_shared<JniHost>(g_vm);
        bridge().SetHost(host);
        rt.scenes().CreateScene("Level_1");
        asker = &rt.scenes().Survivors().CreateObject("Asker").AddComponent<engine::Behaviour>();
    }
    void TearDown() override {
        Probe::AwaitSenders();
        game::Vibration::SetHaptics(nullptr);
        game::SaveDataManager::ResetCaches();
        engine::Prefs::Bind(nullptr);
    }
    HostBridge& bridge() { return rt.Module<HostBridge>(); }
    // Waits for the Java side's sending threads; their messages are queued, not yet handled.
    size_t Arrived() {
        Probe::AwaitSenders();
        return bridge().PendingMessages();
    }

    engine::Runtime rt;
    std::unique_ptr<engine::PrefsStore> store;
    std::shared_ptr<JniHost> host;
    engine::Behaviour* asker = nullptr;
    int refsBefore = 0;
};

}  // namespace

TEST_F(JniHostTest, TheConfigurationClassGivesEachFieldWithItsType) {
    ASSERT_TRUE(host->TakesMessages());
    const game::PlatformCfg cfg;
    const std::pair<std::string, std::string> fields[] = {
        {cfg.switchChannel(), "xiaomi_test"},
        {cfg.topon_appid(), "2882303761520000001"},
        {cfg.topon_appKey(), "5412000000001"},
        {cfg.mPlacementId_splash_all(), "splash-001"},
        {cfg.TopOn_Channel(), "TopOn 中文"},
        {cfg.ATMediation_App_id(), "a60000000001"},
        {cfg.ATMediation_SlotId(), "b60000000001"},
        {cfg.ATMediation_AdSourceId(), "c60000000001"},
        {cfg.UM_Key(), "um-key-001"},
        {cfg.Adjust_AppToken(), "adjust-token-001"},
        {game::PellumSauce::GetPlayerCohort(), "cohort_b"},
    };
    for (const auto& [read, expected] : fields) EXPECT_EQ(read, expected);
    EXPECT_TRUE(cfg.enable_AntiAddiction());

    // What the host lacks, or asks for with the wrong type, is empty, said in the log, and leaves
    // no Java exception pending (-Xcheck:jni would stop the process).
    struct Lacking {
        const char* className;
        const char* field;
        const char* type;
        const char* logged;
    };
    const Lacking lacking[] = {
        {"com.utility.cfg", "noSuchField", "Ljava/lang/String;", "NoSuchFieldError"},
        {"com.utility.cfg", "appid", "I", "NoSuchFieldError"},
        {"com.utility.cfg", "appid", "not a type", "no valid JNI type"},
        {"com.nobody.Config", "appid", "Ljava/lang/String;", "no class com.nobody.Config"},
    };
    for (const Lacking& l : lacking) {
        LogCapture log;
        EXPECT_TRUE(engine::IsEmpty(bridge().GetStatic(l.className, l.field, l.type))) << l.field;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, l.logged)) << l.logged;
    }
}

TEST_F(JniHostTest, TheInstalledVersionComesThroughActivityManagerAndInfoAndEachIsReleased) {
    EXPECT_EQ(game::HostAppInfo::GetPackageName(), "com.deepisle.game");
    EXPECT_EQ(game::HostAppInfo::GetVersionName(), "1.2.3");
    EXPECT_EQ(game::HostAppInfo::GetVersionCode(), 10203);
    EXPECT_EQ(host->LiveObjects(), 0u);
    EXPECT_EQ(Probe::HandedOutAlive(), 0) << "a package manager or info still held by a global reference";
}

TEST_F(JniHostTest, EveryAdvertCallReachesTheHostAndItsMessagesArriveOnTheNextFrame) {
    game::MiProxy* proxy = game::MiProxy::getInstance();
    int earned = 0, failed = 0;
    struct Case {
        const char* calls;
        size_t messages;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"InitBannerAd", 3, [&] { proxy->InitBanner(); }},
        {"ShowBannerAd", 1, [&] { proxy->ShowBanner(); }},
        {"CloseBannerAd", 1, [&] { proxy->CloseBanner(); }},
        {"ShowInterstial", 4, [&] { proxy->ShowInterstitial(); }},
        {"ShowHalfInterstial", 3, [&] { proxy->ShowHalfInterstitial(); }},
        {"ShowTemplateAd", 3, [&] { proxy->ShowNative(); }},
        {"CloseTemplateAd", 1, [&] { proxy->CloseNative(); }},
        {"ShowRewardedVideo", 5, [&] { proxy->ShowRewardedVideo(*asker, [&](bool ok) { ++(ok ? earned : failed); }); }},
        {"NativeAdFeed.ShowAd,CloseBanner,ShowBanner", 0,
         [&] {
             game::NativeAdFeed::getInstance()->ShowAd();
             game::NativeAdFeed::getInstance()->ShowBanner();
         }},
    };
    for (const Case& c : cases) {
        const int earnedBefore = earned;
        c.act();
        EXPECT_EQ(Probe::Calls(), c.calls);
        EXPECT_EQ(Arrived(), c.messages) << c.calls << ": sent from the Java thread, not yet handled";
        EXPECT_EQ(earned, earnedBefore) << "nothing is handled inside the call";
        LogCapture log;
        rt.Tick(0.02f);
        EXPECT_EQ(bridge().PendingMessages(), 0u);
        EXPECT_FALSE(log.Contains("HostBridge")) << c.calls << ": every message is one the proxy takes";
    }
    EXPECT_EQ(earned, 1) << "the reward was paid once, on the frame after its message";
    EXPECT_EQ(failed, 0);

    // The native interstitial closes both banners as it opens.
    auto* interstitial = proxy->gameObject().GetComponent<game::NativeInterstitial>();
    ASSERT_NE(interstitial, nullptr);
    interstitial->ShowNativeInterstitialAd();
    EXPECT_EQ(Probe::Calls(), "NativeInterstitial.ShowAd,CloseBannerAd,CloseBanner");
}

TEST_F(JniHostTest, VibrationAndPagesGoThroughTheHost) {
    auto haptics = std::make_shared<platform::AndroidHaptics>();
    game::Vibration::SetHaptics(haptics);
    EXPECT_TRUE(game::Vibration::HasVibrator());
    game::Vibration::Vibrate(7);
    game::Vibration::Vibrate({0, 50, 100}, -1);
    game::Vibration::Cancel();
    game::Vibration::Vibrate();
    EXPECT_EQ(Probe::Calls(), "vibrate 7,vibrate [0, 50, 100] -1,cancel,vibrate 400");

    platform::AndroidUrlOpener opener;
    EXPECT_TRUE(opener.Open("https://deepisle.example/privacy?lang=zh"));
    EXPECT_EQ(Probe::Calls(), "startActivity android.intent.action.VIEW https://deepisle.example/privacy?lang=zh");
    for (const char* refused : {"http://deepisle.example/privacy", "javascript:alert(1)", "file:///data/data/x", ""}) {
        EXPECT_FALSE(opener.Open(refused)) << refused;
    }
    EXPECT_EQ(Probe::Calls(), "") << "a page that is not https never reaches the phone";
    game::Vibration::SetHaptics(nullptr);
    haptics.reset();
    EXPECT_EQ(host->LiveObjects(), 0u) << "the vibrator goes with the haptics";
}

TEST_F(JniHostTest, CallsThatDoNotFitAreRefusedWithALineAndNothingPending) {
    auto feed = bridge().CallStaticObject("com.corvane.player.NativeAdFeed", "getInstance",
                                          "()Lcom/corvane/player/NativeAdFeed;");
    ASSERT_TRUE(feed.has_value());
    auto activity = bridge().GetStaticObject(JniHost::kPlayerClass, "currentActivity", "Landroid/app/Activity;");
    ASSERT_TRUE(activity.has_value());
    auto manager = bridge().CallObject(*activity, "getPackageManager", "()Landroid/content/pm/PackageManager;");
    ASSERT_TRUE(manager.has_value());
    const char* kInfo = "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;";
    struct Case {
        std::function<HostValue()> call;
        const char* logged;
    };
    HostObject released = *feed;
    const Case cases[] = {
        {[&] { return bridge().Call(*feed, "ShowAd", "()I"); }, "NoSuchMethodError"},
        {[&] { return bridge().Call(*feed, "ShowAd", "ShowAd"); }, "no valid JNI signature"},
        {[&] {
             return bridge().Call(*manager, "getPackageInfo", kInfo, {std::string("other.app"), int64_t{0}});
         },
         "NameNotFoundException: other.app"},
        {[&] { return bridge().Call(*manager, "getPackageInfo", kInfo, {std::string("com.deepisle.game")}); },
         "takes 2 argument(s), given 1"},
        {[&] {
             return bridge().Call(*manager, "getPackageInfo", kInfo, {int64_t{3}, int64_t{0}});
         },
         "argument 1"},
        {[&] {
             return bridge().Call(*manager, "getPackageInfo", kInfo,
                                  {std::string("com.deepisle.game"), int64_t{1} << 40});
         },
         "argument 2"},
        {[&] { return bridge().CallStatic("com.nobody.Feed", "getInstance", "()Ljava/lang/Object;"); }, "no class"},
        {[&] { return bridge().Call(*feed, "<init>", "()V"); }, "cannot be called"},
        {[&] { return bridge().Call(*activity, "startActivity", "(Landroid/content/Intent;)V", {*manager}); },
         "argument 1 does not fit its type Landroid/content/Intent;"},
        {[&] {
             bridge().Release(released);
             return bridge().Call(released, "ShowAd", "()V");
         },
         "released or unknown object"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_TRUE(engine::IsEmpty(c.call())) << c.logged;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged)) << c.logged;
        EXPECT_FALSE(Env()->ExceptionCheck());
    }
    EXPECT_EQ(Probe::Calls(), "") << "nothing that did not fit was called";
    bridge().Release(*manager);
    bridge().Release(*activity);
    bridge().Release(*activity);  // twice: the second does nothing
    EXPECT_EQ(host->LiveObjects(), 0u);
}

TEST_F(JniHostTest, HostTextsKeepEveryCharacterAndTooLongOnesAreRefused) {
    std::vector<std::string> heard;
    bridge().SetReceiver("Probe", *asker, {{"_Say", [&](const std::string& argument) { heard.push_back(argument); }}});
    // Chinese, an emoji outside the first plane, and a NUL, which JNI's own UTF form would change.
    const std::u16string said(u"网络超时 \U0001F600 a\0b", 11);
    Probe::Send(u"Probe", u"_Say", said);
    Probe::Send(u"Probe", u"_Say", std::u16string(HostBridge::kMaxArgumentLength + 1, u'x'));
    Probe::Send(std::u16string(10000, u'P'), u"_Say", u"");
    Probe::Send(u"Probe\n\x1b[2J", u"_Say", u"");
    ASSERT_EQ(bridge().PendingMessages(), 2u);
    LogCapture log;
    rt.Tick(0.02f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::string("网络超时 \xF0\x9F\x98\x80 a\0b", 21));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "2 host message(s) refused"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Probe\\n\\x1b[2J"));
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 1000u) << "a host text was logged whole";
}

TEST_F(JniHostTest, TheJvmsGlobalReferenceCountReturnsToWhereItStarted) {
    // A whole round of what the game asks: objects kept by components, released by their holders.
    game::MiProxy* proxy = game::MiProxy::getInstance();
    proxy->ShowRewardedVideo(*asker, [](bool) {});
    game::NativeAdFeed::getInstance()->ShowAd();
    proxy->gameObject().GetComponent<game::NativeInterstitial>()->ShowNativeInterstitialAd();
    EXPECT_EQ(game::HostAppInfo::GetVersionCode(), 10203);
    auto haptics = std::make_shared<platform::AndroidHaptics>();
    haptics->Vibrate(5);
    platform::AndroidUrlOpener().Open("https://deepisle.example/");
    Arrived();
    rt.Tick(0.02f);

    // While the host lives, its count and the JVM's agree: the proxy, the feed, the interstitial
    // and the vibrator are held, with the classes it looked up.
    EXPECT_EQ(host->LiveObjects(), 4u);
    EXPECT_EQ(Probe::GlobalRefs() - refsBefore, static_cast<int>(host->GlobalReferences()));

    haptics.reset();
    engine::Runtime::DestroyImmediate(proxy->gameObject());
    EXPECT_EQ(host->LiveObjects(), 0u) << "the components let go of their host objects as they went";
    EXPECT_EQ(Probe::HandedOutAlive(), 0) << "an object handed out is still held by a global reference";
    bridge().SetHost(nullptr);
    host.reset();
    EXPECT_EQ(Probe::GlobalRefs(), refsBefore) << "the JVM's global references, after the host went";
}

TEST_F(JniHostTest, AClassLoaderFindsTheHostsClassesTheWayAPhoneMust) {
    // On a phone the game's thread sees the app's classes only through the app's class loader;
    // here the JVM's own application loader stands in for it.
    JNIEnv* env = Env();
    env->PushLocalFrame(8);
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jobject loader = env->CallStaticObjectMethod(
        loaderClass, env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;"));
    ASSERT_FALSE(env->ExceptionCheck());
    {
        JniHost throughLoader(g_vm, loader);
        env->PopLocalFrame(nullptr);
        EXPECT_TRUE(throughLoader.TakesMessages());
        EXPECT_EQ(engine::AsText(throughLoader.GetStatic("com.utility.cfg", "appid", HostBridge::kText)),
                  "2882303761520000001");
        LogCapture log;
        EXPECT_TRUE(
            engine::IsEmpty(throughLoader.CallStatic("com.nobody.Feed", "getInstance", "()Ljava/lang/Object;", {})));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "ClassNotFoundException: com.nobody.Feed"));
        EXPECT_TRUE(
            engine::IsEmpty(throughLoader.CallStatic("com.nobody.Feed", "getInstance", "()Ljava/lang/Object;", {})));
        EXPECT_EQ(log.Count("com.nobody.Feed"), 2u) << "a class found missing is not looked up again";
        EXPECT_EQ(Probe::GlobalRefs() - refsBefore,
                  static_cast<int>(host->GlobalReferences() + throughLoader.GlobalReferences()));
    }
    bridge().SetHost(nullptr);
    host.reset();
    EXPECT_EQ(Probe::GlobalRefs(), refsBefore);
}
