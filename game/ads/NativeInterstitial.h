// NativeInterstitial: the channel's one native interstitial a minute into the first island, on the
// "MiProxy" object. Leaving the first island before then cancels it.
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/host/HostValue.h"

namespace game {

class NativeInterstitial : public engine::Behaviour {
public:
    static constexpr const char* packageName = "com.corvane.player.NativeInterstitial";
    static constexpr const char* kGetInstance = "()Lcom/corvane/player/NativeInterstitial;";
    static constexpr const char* kFirstIslandScene = "Level_1";
    static constexpr float kDelaySeconds = 60.0f;

    void ShowNativeInterstitialAd();
    bool IsScheduled() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnActiveScene(const std::string& sceneName);

    std::optional<engine::HostObject> jo;
};

}  // namespace game
