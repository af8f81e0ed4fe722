#include "game/ads/DesktopAdView.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/DesktopHost.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::HostAdvert;

// One rectangle of the view: anchored at `anchor` of its parent, `size` reference pixels.
struct Place {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};
};

GameObject& Child(GameObject& parent, const char* name, const Place& place) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.SetAnchors(place.anchor, place.anchor);
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return go;
}

GameObject& Stretched(GameObject& parent, const char* name) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.AddComponent<engine::RectTransform>().Stretch();
    return go;
}

engine::Image& Fill(GameObject& go, Color color, float radius, bool catchesPointer) {
    auto& image = go.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = radius;
    image.raycastTarget = catchesPointer;
    return image;
}

engine::Text& Label(GameObject& parent, const char* name, const std::string& text, float size) {
    GameObject& go = Stretched(parent, name);
    auto& label = go.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    return label;
}

engine::Button& PanelButton(GameObject& parent, const char* name, const char* text, const Place& place, Color color) {
    GameObject& go = Child(parent, name, place);
    Fill(go, color, 28, true);
    Label(go, "Label", text, 56);
    return go.AddComponent<engine::Button>();
}

const char* TitleOf(HostAdvert advert) {
    switch (advert) {
        case HostAdvert::RewardedVideo: return "Rewarded video";
        case HostAdvert::HalfInterstitial: return "Advert";
        case HostAdvert::NativeInterstitial: return "Sponsored";
        default: return "Advert";
    }
}

}  // namespace

DesktopAdView& DesktopAdView::Create(engine::Scene& scene, std::weak_ptr<DesktopHost> host) {
    GameObject& root = scene.CreateObject("DesktopHostCanvas");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
    DesktopAdView& view = root.AddComponent<DesktopAdView>();
    view.host_ = std::move(host);

    // The banner along the bottom edge, above the game's panels.
    GameObject& banner = Child(root, "Banner", {{0.5f, 0.0f}, {0, 0}, {0, 150}, {0.5f, 0.0f}});
    banner.GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 0});
    Fill(banner, Color::Rgba8(24, 48, 96), 0, true);
    Label(banner, "Text", "Advert  ·  Deep Isle 2 is out now", 46).color = Color::Rgba8(255, 230, 140);
    banner.AddComponent<engine::Button>().onClick.AddListener([&view] {
        if (auto h = view.Host()) h->ScreenClick(HostAdvert::Banner);
    });
    view.banner = engine::Ref<GameObject>(banner);

    // The native card at the right edge.
    GameObject& card = Child(root, "NativeCard", {{1.0f, 0.5f}, {-24, 120}, {320, 400}, {1.0f, 0.5f}});
    Fill(card, Color::Rgba8(250, 246, 232, 245), 24, true);
    GameObject& picture = Child(card, "Picture", {{0.5f, 1.0f}, {0, -24}, {272, 200}, {0.5f, 1.0f}});
    Fill(picture, Color::Rgba8(92, 160, 210), 16, false);
    GameObject& cardText = Child(card, "Text", {{0.5f, 0.0f}, {0, 90}, {290, 120}, {0.5f, 0.0f}});
    auto& cardLabel = cardText.AddComponent<engine::Text>();
    cardLabel.text = "Sponsored\nTry Harbour Tides";
    cardLabel.fontSize = 36;
    cardLabel.color = Color::Rgba8(40, 40, 48);
    card.AddComponent<engine::Button>().onClick.AddListener([&view] {
        if (auto h = view.Host()) h->ScreenClick(HostAdvert::Native);
    });
    engine::Button& cardClose =
        PanelButton(card, "Close", "x", {{1.0f, 1.0f}, {8, 8}, {72, 72}, {1.0f, 1.0f}}, Color::Rgba8(70, 70, 80));
    cardClose.onClick.AddListener([&view] {
        if (auto h = view.Host()) h->ScreenCloseNative();
    });
    view.nativeCard = engine::Ref<GameObject>(card);

    // The modal panel: a dim that catches every press, and the advert's window on it.
    GameObject& modal = Stretched(root, "Modal");
    Fill(modal, Color(0, 0, 0, 0.72f), 0, true);
    GameObject& window = Child(modal, "Window", {{0.5f, 0.5f}, {0, 0}, {900, 1120}});
    Fill(window, Color::Rgba8(30, 34, 44), 36, true);
    GameObject& titleBox = Child(window, "Title", {{0.5f, 1.0f}, {0, -40}, {820, 100}, {0.5f, 1.0f}});
    auto& titleText = titleBox.AddComponent<engine::Text>();
    titleText.fontSize = 64;
    view.title = engine::Ref<engine::Text>(titleText);
    GameObject& video = Child(window, "Video", {{0.5f, 0.5f}, {0, 130}, {800, 450}});
    Fill(video, Color::Rgba8(8, 10, 14), 12, false);
    Label(video, "Picture", "Deep Isle 2\nDig deeper", 58).color = Color::Rgba8(120, 200, 255);
    GameObject& bar = Child(window, "Progress", {{0.5f, 0.5f}, {0, -130}, {800, 28}});
    Fill(bar, Color::Rgba8(60, 64, 76), 14, false);
    GameObject& fill = Stretched(bar, "Fill");
    auto& fillImage = Fill(fill, Color::Rgba8(250, 200, 60), 14, false);
    fillImage.type = engine::ImageType::Filled;
    fillImage.fillAmount = 0.0f;
    view.progress = engine::Ref<engine::Image>(fillImage);
    GameObject& count = Child(window, "Countdown", {{0.5f, 0.5f}, {0, -220}, {820, 90}});
    auto& countText = count.AddComponent<engine::Text>();
    countText.fontSize = 50;
    view.countdown = engine::Ref<engine::Text>(countText);
    engine::Button& watch =
        PanelButton(window, "Watch", "Watch", {{0.5f, 0.0f}, {-200, 60}, {340, 130}, {0.5f, 0.0f}}, Color::Rgba8(60, 170, 90));
    watch.onClick.AddListener([&view] { view.Watch(); });
    view.watchButton = engine::Ref<engine::Button>(watch);
    engine::Button& skip =
        PanelButton(window, "Skip", "Skip", {{0.5f, 0.0f}, {200, 60}, {340, 130}, {0.5f, 0.0f}}, Color::Rgba8(110, 110, 120));
    skip.onClick.AddListener([&view] { view.Skip(); });
    view.skipButton = engine::Ref<engine::Button>(skip);
    engine::Button& close =
        PanelButton(window, "Close", "Close", {{0.5f, 0.0f}, {0, 60}, {400, 130}, {0.5f, 0.0f}}, Color::Rgba8(200, 80, 70));
    close.onClick.AddListener([&view] { view.Close(); });
    view.closeButton = engine::Ref<engine::Button>(close);
    view.modal = engine::Ref<GameObject>(modal);

    view.Refresh();
    return view;
}

void DesktopAdView::Open(HostAdvert advert) {
    waiting_.push_back(advert);
    // The advert is queued even when nothing is up, so that OpenNext is the one place where an
    // advert becomes current.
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
    playing_ = false;
    Pause(true);
    Refresh();
    if (auto h = Host()) h->AdvertOpened(*current_);
}

void DesktopAdView::Finish(engine::AdvertEnd end) {
    if (!current_) return;
    // The kind is copied because current_ is cleared before the answer goes out. A repeated Finish
    // for the same advert then finds nothing to end and sends no second answer.
    const HostAdvert advert = *current_;
    current_.reset();
    playing_ = false;
    if (auto h = Host()) h->EndAdvert(advert, end);
    OpenNext();
}

void DesktopAdView::Watch() {
    // An empty optional compares unequal to any value, so this also covers no advert being up. The
    // playing_ test makes a second press do nothing.
    if (current_ == HostAdvert::RewardedVideo && !playing_) {
        playing_ = true;
        Refresh();
    }
}

void DesktopAdView::Skip() {
    if (current_ == HostAdvert::RewardedVideo) Finish(engine::AdvertEnd::Skip);
}

void DesktopAdView::Close() {
    // The separate test of current_ is needed here: an empty optional also counts as different
    // from RewardedVideo and would pass the second test alone.
    if (current_ && current_ != HostAdvert::RewardedVideo) Finish(engine::AdvertEnd::Complete);
}

void DesktopAdView::Pause(bool paused) {
    // Pausing twice must not save the scale again, or the zero set by the first pause would
    // replace the game's own value. A game running at 0.5 before the advert returns to 0.5 after
    // it.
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
    if (auto* t = title.Get()) t->text = TitleOf(*current_);
    if (auto* w = watchButton.Get()) w->gameObject().SetActive(rewarded && !playing_);
    if (auto* s = skipButton.Get()) {
        s->gameObject().SetActive(rewarded);
        s->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.x = playing_ ? 0.0f : 200.0f;
    }
    if (auto* c = closeButton.Get()) c->gameObject().SetActive(!rewarded);
    if (auto* p = progress.Get()) p->fillAmount = rewarded ? 1.0f - secondsLeft_ / kVideoSeconds : 1.0f;
    if (auto* c = countdown.Get()) {
        if (!rewarded) c->text = "Close the advert to play on";
        else if (playing_) c->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft_))) + " s";
        else c->text = "Watch to the end for your reward";
    }
}

void DesktopAdView::Update() {
    if (current_ == HostAdvert::RewardedVideo && playing_) {
        secondsLeft_ -= engine::Time::unscaledDeltaTime();
        if (secondsLeft_ <= 0.0f) {
            secondsLeft_ = 0.0f;
            Finish(engine::AdvertEnd::Complete);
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
        if (auto h = Host()) h->EndAdvert(advert, engine::AdvertEnd::Skip);
    }
    // The time scale outlives this view, so leaving it at zero would keep play frozen.
    if (paused_) Pause(false);
}

}  // namespace game
