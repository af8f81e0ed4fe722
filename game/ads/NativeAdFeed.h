// NativeAdFeed: the channel's native feed advert and its banner activity, on the "MiProxy" object.
// The floor, tool and idle-income panels show a feed advert after a purchase; the banner closes
// whenever one is shown.
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/host/HostValue.h"

namespace game {

class NativeAdFeed : public engine::Behaviour {
public:
    static constexpr const char* packageName = "com.corvane.player.NativeAdFeed";
    static constexpr const char* _package = "com.xiaomi.BannerActivity";
    // The JNI signatures of the two classes' instance getters.
    static constexpr const char* kGetInstance = "()Lcom/corvane/player/NativeAdFeed;";
    static constexpr const char* kBannerGetInstance = "()Lcom/xiaomi/BannerActivity;";

    // The instance on the "MiProxy" object (made with it on first use).
    static NativeAdFeed* getInstance();

    void ShowAd();
    void ShowBanner();
    void CloseBanner();

    void Awake() override;
    void OnDestroy() override;

private:
    void CallBannerActivity(const char* method);

    static inline engine::Ref<NativeAdFeed> instance;
    std::optional<engine::HostObject> jo;
};

}  // namespace game
