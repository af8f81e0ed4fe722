// StandInHost: what the phone host offers the game, played on desktop and in tests: the host's
// configuration class, the app's package and version, the publisher's cohort, and the channel's
// advert calls answered with the host's callback messages. Records every call it receives.
// Subclasses decide how an advert ends (ScriptedHost at once, the window build's host on screen).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/host/Host.h"
#include "engine/host/HostValue.h"
#include "engine/json/Json.h"

namespace platform {

// The adverts the host can be asked for.
enum class HostAdvert {
    Banner,              // the proxy's banner ("InitBannerAd", "ShowBannerAd")
    Interstitial,        // "ShowInterstial"
    HalfInterstitial,    // "ShowHalfInterstial"
    RewardedVideo,       // "ShowRewardedVideo"
    Native,              // the proxy's template advert ("ShowTemplateAd")
    NativeFeed,          // the native feed's "ShowAd"
    NativeInterstitial,  // the native interstitial's "ShowAd"
    ChannelBanner,       // the banner activity's "ShowBanner"
};

// How an advert that was shown ends.
enum class AdvertEnd { Complete, Skip, Error, Silent };

struct HostCall {
    enum class Kind { GetStatic, CallStatic, Get, Call };
    Kind kind;
    std::string className;
    std::string member;
    std::string signature;
    bool operator==(const HostCall&) const = default;
};

class StandInHost : public engine::Host {
public:
    // Where the host's messages go, and the host's class names.
    static constexpr const char* kReceiver = "MiProxy";
    static constexpr const char* kConfigClass = "com.utility.cfg";
    static constexpr const char* kProxyClass = "com.norvik.MainProxy";
    static constexpr const char* kNativeFeedClass = "com.corvane.player.NativeAdFeed";
    static constexpr const char* kNativeInterstitialClass = "com.corvane.player.NativeInterstitial";
    static constexpr const char* kBannerActivityClass = "com.xiaomi.BannerActivity";
    static constexpr const char* kPlayerClass = "com.corvane.player.CorvanePlayer";
    static constexpr const char* kCohortClass = "com.pellum.sauce.Cohort";

    struct AppInfo {
        std::string packageName;
        std::string versionName;
        int64_t versionCode = 0;
    };

    // `config`: class name → {field → text, flag or number}, the values the host was built with.
    // Anything else in it is skipped with a warning.
    void LoadConfig(const engine::json::Json& config);
    void SetAppInfo(AppInfo info) { app_ = std::move(info); }
    // The publisher's cohort for this player; empty: none.
    void SetCohort(std::string cohort) { cohort_ = std::move(cohort); }

    const std::vector<HostCall>& Calls() const { return calls_; }
    size_t CountCalls(const std::string& member) const;
    void ClearCalls() { calls_.clear(); }

    // What is on screen now, for the window build and for tests.
    bool BannerShown() const { return bannerShown_ || channelBannerShown_; }
    bool NativeShown() const { return nativeShown_; }
    // Which native advert is up: the template one (placed where the game asked) or the feed's.
    HostAdvert NativeKind() const { return nativeKind_; }

    // The stand-in answers by name and checks the JNI type of every member it knows; each call is
    // recorded with its type for tests to read.
    engine::HostValue GetStatic(const std::string& className, const std::string& field,
                                const std::string& type) override;
    engine::HostValue CallStatic(const std::string& className, const std::string& method, const std::string& signature,
                                 const engine::HostArgs& args) override;
    engine::HostValue Get(const engine::HostObject& object, const std::string& field, const std::string& type) override;
    engine::HostValue Call(const engine::HostObject& object, const std::string& method, const std::string& signature,
                           const engine::HostArgs& args) override;
    // Its objects are fixed ids that live as long as the host: nothing to let go of.
    void Release(const engine::HostObject&) override {}

    // What the player did to an advert on screen: a click, or closing the native card.
    void ScreenClick(HostAdvert advert);
    void ScreenCloseNative();

    // The messages a shown advert sends as it opens, and as it ends.
    static std::vector<std::string> OpeningMessages(HostAdvert advert);
    static std::vector<std::string> EndingMessages(HostAdvert advert, AdvertEnd end);

protected:
    // An advert was asked for; the subclass shows it and sends its messages.
    virtual void ShowAdvert(HostAdvert advert) = 0;
    void Send(const std::vector<std::string>& messages);

private:
    // Records the call; false (said in the log) when it asks a member the stand-in knows with
    // another JNI type than the phone's class declares.
    bool Record(HostCall::Kind kind, const std::string& className, const std::string& member,
                const std::string& signature);

    std::map<std::string, std::map<std::string, engine::HostValue>> config_;
    AppInfo app_;
    std::string cohort_;
    std::vector<HostCall> calls_;
    bool bannerShown_ = false;         // the proxy's banner
    bool channelBannerShown_ = false;  // the banner activity's
    bool nativeShown_ = false;
    HostAdvert nativeKind_ = HostAdvert::Native;
};

}  // namespace platform
