// DesktopAdView: the window build's adverts on screen, on two canvases of the scene that survives
// loads. The banner along the bottom and the native card at the right sit under the game screen,
// as a phone's advert strip sits beside the game: the counters, the corner switches and every open
// panel stay on top of them and keep their presses. One modal panel at a time, for rewarded videos
// and interstitials, goes above everything. Play is paused while a modal is up; its countdown runs
// on real time.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "platform/desktop/host/StandInHost.h"

namespace platform {

class DesktopHost;

class DesktopAdView : public engine::Behaviour {
public:
    static constexpr float kVideoSeconds = 5.0f;
    // A video left unwatched this long closes as skipped, well inside the game's wait for it.
    static constexpr float kUnwatchedSeconds = 120.0f;
    static constexpr int kSortOrder = 500;
    // Below the game screen's canvas (order 0).
    static constexpr int kStripSortOrder = -10;
    static constexpr engine::Color kBannerColor = engine::Color::Rgba8(24, 48, 96);
    static constexpr engine::Color kWindowColor = engine::Color::Rgba8(30, 34, 44);
    static constexpr engine::Color kWatchColor = engine::Color::Rgba8(60, 170, 90);

    static DesktopAdView& Create(engine::Scene& scene, std::weak_ptr<DesktopHost> host);

    // Queues a modal advert; it opens at once unless another is up.
    void Open(platform::HostAdvert advert);
    bool ModalUp() const { return current_.has_value(); }
    size_t ModalsWaiting() const { return waiting_.size(); }
    // The video's seconds left while it plays; the full length before Watch.
    float SecondsLeft() const { return secondsLeft_; }
    bool Playing() const { return playing_; }

    // Where the native card goes on a screen of `screen` pixels: the frame the game asked for
    // (`asked`, in pixels from the top left, as the phone's SDK takes it), no larger than a card
    // leaves the game room for, inside the screen, and cut back from every rectangle of
    // `keepClear` (the game screen's buttons) so that none of them sits on the card. In pixels,
    // y up; empty when nothing of the card is left.
    static engine::UiRect NativeCardRect(glm::vec2 screen, const engine::UiRect& asked,
                                         const std::vector<engine::UiRect>& keepClear);

    // The player's buttons.
    void Watch();
    void Skip();
    void Close();

    engine::Ref<engine::GameObject> strip;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::GameObject> nativeCard;
    engine::Ref<engine::GameObject> modal;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Button> watchButton;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Button> closeButton;

    void Update() override;
    void OnDestroy() override;

private:
    void OpenNext();
    void Finish(platform::AdvertEnd end);
    void Pause(bool paused);
    void Refresh();
    void PlaceNativeCard();
    std::shared_ptr<DesktopHost> Host() const { return host_.lock(); }

    std::weak_ptr<DesktopHost> host_;
    std::optional<platform::HostAdvert> current_;
    std::deque<platform::HostAdvert> waiting_;
    float secondsLeft_ = kVideoSeconds;
    float unwatchedFor_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    float timeScaleBefore_ = 1.0f;
};

}  // namespace platform
