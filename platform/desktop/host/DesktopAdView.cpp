#include "platform/desktop/host/DesktopAdView.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/LocalizedText.h"
#include "game/presentation/PanelKit.h"
#include "platform/desktop/host/DesktopHost.h"

namespace platform {
namespace {

using engine::Color;
using engine::GameObject;
using platform::HostAdvert;
using Kit = game::PanelKit;

engine::Button& PanelButton(GameObject& parent, const char* name, const char* term, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, Color color) {
    GameObject& go = Kit::Node(name, parent, anchor, anchor, position, size, {0.5f, 0.0f});
    Kit::AddImage(go, color, 28);
    Kit::AddLabel(Kit::Fill("Label", go), term, 56);
    return go.AddComponent<engine::Button>();
}

const char* TitleTermOf(HostAdvert advert) {
    switch (advert) {
        case HostAdvert::RewardedVideo: return "adRewardedVideo";
        case HostAdvert::NativeInterstitial: return "adSponsored";
        default: return "adAdvert";
    }
}

void SetTerm(engine::Text* label, const std::string& term, std::vector<std::string> args = {}) {
    if (!label) return;
    if (auto* localized = label->gameObject().GetComponent<game::LocalizedText>())
        localized->SetTerm(term, std::move(args));
}

}  // namespace

DesktopAdView& DesktopAdView::Create(engine::Scene& scene, std::weak_ptr<DesktopHost> host) {
    GameObject& root = scene.CreateObject("DesktopHostCanvas");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
    DesktopAdView& view = root.AddComponent<DesktopAdView>();
    view.host_ = std::move(host);

    GameObject& strip = scene.CreateObject("DesktopAdStrip");
    strip.AddComponent<engine::RectTransform>();
    strip.AddComponent<engine::Canvas>().sortOrder = kStripSortOrder;
    view.strip = engine::Ref<GameObject>(strip);

    // The banner along the bottom edge.
    GameObject& banner = Kit::Node("Banner", strip, {0, 0}, {1, 0}, {0, 0}, {0, 150}, {0.5f, 0.0f});
    Kit::AddImage(banner, kBannerColor, 0);
    Kit::AddLabel(Kit::Fill("Text", banner), "adBanner", 46, Color::Rgba8(255, 230, 140));
    banner.AddComponent<engine::Button>().onClick.AddListener([&view] {
        if (auto h = view.Host()) h->ScreenClick(HostAdvert::Banner);
    });
    view.banner = engine::Ref<GameObject>(banner);

    // The native card at the right edge.
    GameObject& card = Kit::Node("NativeCard", strip, {1, 0.5f}, {1, 0.5f}, {-24, 120}, {320, 400}, {1.0f, 0.5f});
    Kit::AddImage(card, Kit::Card, 24);
    GameObject& picture = Kit::Node("Picture", card, {0.5f, 1}, {0.5f, 1}, {0, -24}, {272, 200}, {0.5f, 1.0f});
    Kit::AddImage(picture, Color::Rgba8(92, 160, 210), 16).raycastTarget = false;
    GameObject& cardText = Kit::Node("Text", card, {0.5f, 0}, {0.5f, 0}, {0, 90}, {290, 120}, {0.5f, 0.0f});
    Kit::AddLabel(cardText, "adNativeCard", 36, Kit::Ink);
    card.AddComponent<engine::Button>().onClick.AddListener([&view] {
        if (auto h = view.Host()) h->ScreenClick(HostAdvert::Native);
    });
    GameObject& cardClose =
        Kit::IconButton(card, "Close", {1, 1}, {-20, -20}, engine::IconShape::Cross, Color::Rgba8(70, 70, 80), 64);
    if (auto* button = cardClose.GetComponent<engine::Button>())
        button->onClick.AddListener([&view] {
            if (auto h = view.Host()) h->ScreenCloseNative();
        });
    view.nativeCard = engine::Ref<GameObject>(card);

    // The modal panel: a dim that catches every press, and the advert's window on it.
    GameObject& modal = Kit::Fill("Modal", root);
    Kit::AddImage(modal, Color(0, 0, 0, 0.72f), 0);
    GameObject& window = Kit::Node("Window", modal, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1120});
    Kit::AddImage(window, kWindowColor, 36);
    GameObject& titleBox = Kit::Node("Title", window, {0.5f, 1}, {0.5f, 1}, {0, -40}, {820, 100}, {0.5f, 1.0f});
    view.title = engine::Ref<engine::Text>(Kit::AddLabel(titleBox, "adAdvert", 64));
    GameObject& video = Kit::Node("Video", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 130}, {800, 450});
    Kit::AddImage(video, Color::Rgba8(8, 10, 14), 12).raycastTarget = false;
    Kit::AddLabel(Kit::Fill("Picture", video), "adVideoPicture", 58, Color::Rgba8(120, 200, 255));
    GameObject& bar = Kit::Node("Progress", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -130}, {800, 28});
    Kit::AddImage(bar, Color::Rgba8(60, 64, 76), 14).raycastTarget = false;
    auto& fill = Kit::AddImage(Kit::Fill("Fill", bar), Color::Rgba8(250, 200, 60), 14);
    fill.raycastTarget = false;
    fill.type = engine::ImageType::Filled;
    fill.fillAmount = 0.0f;
    view.progress = engine::Ref<engine::Image>(fill);
    GameObject& count = Kit::Node("Countdown", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -220}, {820, 90});
    view.countdown = engine::Ref<engine::Text>(Kit::AddLabel(count, "adWatchToTheEnd", 50));
    engine::Button& watch = PanelButton(window, "Watch", "adWatch", {0.5f, 0}, {-200, 60}, {340, 130}, kWatchColor);
    watch.onClick.AddListener([&view] { view.Watch(); });
    view.watchButton = engine::Ref<engine::Button>(watch);
    engine::Button& skip =
        PanelButton(window, "Skip", "adSkip", {0.5f, 0}, {200, 60}, {340, 130}, Color::Rgba8(110, 110, 120));
    skip.onClick.AddListener([&view] { view.Skip(); });
    view.skipButton = engine::Ref<engine::Button>(skip);
    engine::Button& close = PanelButton(window, "Close", "buttonClose", {0.5f, 0}, {0, 60}, {400, 130}, Kit::Stop);
    close.onClick.AddListener([&view] { view.Close(); });
    view.closeButton = engine::Ref<engine::Button>(close);
    view.modal = engine::Ref<GameObject>(modal);

    view.Refresh();
    return view;
}

void DesktopAdView::Open(HostAdvert advert) {
    waiting_.push_back(advert);
    if (!current_) OpenNext();
}

void DesktopAdView::OpenNext() {
    if (waiting_.empty()) {
        Pause(false);
        Refresh();
        return;
    }
    current_ = waiting_.front();
    waiting_.pop_front();
    secondsLeft_ = kVideoSeconds;
    unwatchedFor_ = 0.0f;
    playing_ = false;
    Pause(true);
    Refresh();
    if (auto h = Host()) h->AdvertOpened(*current_);
}

void DesktopAdView::Finish(platform::AdvertEnd end) {
    if (!current_) return;
    const HostAdvert advert = *current_;
    current_.reset();
    playing_ = false;
    if (auto h = Host()) h->EndAdvert(advert, end);
    OpenNext();
}

void DesktopAdView::Watch() {
    if (current_ == HostAdvert::RewardedVideo && !playing_) {
        playing_ = true;
        Refresh();
    }
}

void DesktopAdView::Skip() {
    if (current_ == HostAdvert::RewardedVideo) Finish(platform::AdvertEnd::Skip);
}

void DesktopAdView::Close() {
    if (current_ && current_ != HostAdvert::RewardedVideo) Finish(platform::AdvertEnd::Complete);
}

void DesktopAdView::Pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        timeScaleBefore_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
    } else if (engine::Time::timeScale() == 0.0f) {
        engine::Time::SetTimeScale(timeScaleBefore_);
    }
}

void DesktopAdView::Refresh() {
    const auto h = Host();
    if (auto* b = banner.Get()) b->SetActive(h && h->BannerShown() && !current_);
    if (auto* c = nativeCard.Get()) c->SetActive(h && h->NativeShown() && !current_);
    if (auto* m = modal.Get()) m->SetActive(current_.has_value());
    if (!current_) return;
    const bool rewarded = current_ == HostAdvert::RewardedVideo;
    SetTerm(title.Get(), TitleTermOf(*current_));
    if (auto* w = watchButton.Get()) w->gameObject().SetActive(rewarded && !playing_);
    if (auto* s = skipButton.Get()) {
        s->gameObject().SetActive(rewarded);
        s->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.x = playing_ ? 0.0f : 200.0f;
    }
    if (auto* c = closeButton.Get()) c->gameObject().SetActive(!rewarded);
    if (auto* p = progress.Get()) p->fillAmount = rewarded ? 1.0f - secondsLeft_ / kVideoSeconds : 1.0f;
    if (!rewarded) SetTerm(countdown.Get(), "adCloseToPlayOn");
    else if (playing_)
        SetTerm(countdown.Get(), "adRewardIn", {std::to_string(static_cast<int>(std::ceil(secondsLeft_)))});
    else SetTerm(countdown.Get(), "adWatchToTheEnd");
}

void DesktopAdView::Update() {
    if (current_ == HostAdvert::RewardedVideo && !playing_) {
        unwatchedFor_ += engine::Time::unscaledDeltaTime();
        if (unwatchedFor_ >= kUnwatchedSeconds) {
            Finish(platform::AdvertEnd::Skip);
            return;
        }
    }
    if (current_ == HostAdvert::RewardedVideo && playing_) {
        secondsLeft_ -= engine::Time::unscaledDeltaTime();
        if (secondsLeft_ <= 0.0f) {
            secondsLeft_ = 0.0f;
            Finish(platform::AdvertEnd::Complete);
            return;
        }
    }
    Refresh();
}

void DesktopAdView::OnDestroy() {
    // Whatever is on screen or waiting still gets its one answer.
    waiting_.clear();
    if (current_) {
        const HostAdvert advert = *current_;
        current_.reset();
        if (auto h = Host()) h->EndAdvert(advert, platform::AdvertEnd::Skip);
    }
    if (paused_) Pause(false);
    if (GameObject* s = strip.Get(); s && engine::Runtime::HasCurrent()) engine::Runtime::Destroy(*s);
}

}  // namespace platform
