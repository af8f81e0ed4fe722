#include "platform/desktop/host/DesktopAdView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdvMsg.h"
#include "game/presentation/LocalizedText.h"
#include "game/presentation/PanelKit.h"
#include "game/presentation/ScreenLayers.h"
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
    // Both at the game screen's scale: the banner's words and the advert panels read as large on a
    // wide screen as on a phone held upright.
    Kit::ScreenCanvas(root, kSortOrder);
    DesktopAdView& view = root.AddComponent<DesktopAdView>();
    view.host_ = std::move(host);

    GameObject& strip = scene.CreateObject("DesktopAdStrip");
    strip.AddComponent<engine::RectTransform>();
    Kit::ScreenCanvas(strip, kStripSortOrder);
    view.strip = engine::Ref<GameObject>(strip);

    // The banner along the bottom edge.
    GameObject& banner = Kit::Node("Banner", strip, {0, 0}, {1, 0}, {0, 0}, {0, 110}, {0.5f, 0.0f});
    Kit::AddImage(banner, kBannerColor, 0);
    Kit::AddLabel(Kit::Fill("Text", banner), "adBanner", 40, Color::Rgba8(255, 230, 140));
    banner.AddComponent<engine::Button>().onClick.AddListener([&view] {
        if (auto h = view.Host()) h->ScreenClick(HostAdvert::Banner);
    });
    view.banner = engine::Ref<GameObject>(banner);

    // The native card, placed each frame where the game asked for it.
    GameObject& card = Kit::Node("NativeCard", strip, {0, 0}, {0, 0}, {0, 0}, {320, 400}, {0.0f, 0.0f});
    Kit::AddImage(card, Kit::Card, 24);
    GameObject& picture = Kit::Node("Picture", card, {0, 0.42f}, {1, 1}, {0, -6}, {-48, -36});
    Kit::AddImage(picture, Color::Rgba8(92, 160, 210), 16).raycastTarget = false;
    GameObject& cardText = Kit::Node("Text", card, {0, 0}, {1, 0.42f}, {0, 0}, {-40, -20});
    auto& cardWords = Kit::AddLabel(cardText, "adNativeCard", 36, Kit::Ink);
    cardWords.autoSize = true;
    cardWords.minFontSize = 20;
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
    GameObject& window = Kit::Node("Window", modal, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1040});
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
    engine::Button& watch = PanelButton(window, "Watch", "adWatch", {0.5f, 0}, {-200, 50}, {340, 130}, kWatchColor);
    watch.onClick.AddListener([&view] { view.Watch(); });
    view.watchButton = engine::Ref<engine::Button>(watch);
    engine::Button& skip =
        PanelButton(window, "Skip", "adSkip", {0.5f, 0}, {200, 50}, {340, 130}, Color::Rgba8(110, 110, 120));
    skip.onClick.AddListener([&view] { view.Skip(); });
    view.skipButton = engine::Ref<engine::Button>(skip);
    engine::Button& close = PanelButton(window, "Close", "buttonClose", {0.5f, 0}, {0, 50}, {400, 130}, Kit::Stop);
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
    PlaceNativeCard();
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

engine::UiRect DesktopAdView::NativeCardRect(glm::vec2 screen, const engine::UiRect& asked,
                                             const std::vector<engine::UiRect>& keepClear) {
    // The phone's card is 0.8 of the screen's width and taller than wide: on a wide screen that
    // would bury the game, so the card shrinks to at most 0.45 of the screen's height, keeping its
    // shape, and stays within the frame asked for, on the part of it nearest the middle of the screen.
    glm::vec2 size = asked.size();
    if (size.x <= 0.0f || size.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return {};
    const float fit = std::min({1.0f, 0.8f * screen.x / size.x, 0.45f * screen.y / size.y});
    size *= fit;
    // From the top left to y up.
    const glm::vec2 frameMin{asked.min.x, screen.y - asked.max.y};
    const glm::vec2 frameMax{asked.max.x, screen.y - asked.min.y};
    glm::vec2 centre = glm::clamp(screen * 0.5f, frameMin + size * 0.5f, frameMax - size * 0.5f);
    centre = glm::clamp(centre, size * 0.5f, screen - size * 0.5f);
    engine::UiRect card{centre - size * 0.5f, centre + size * 0.5f};
    constexpr float kGap = 12.0f;
    for (const engine::UiRect& keep : keepClear) {
        if (!card.Overlaps(keep)) continue;
        // Of the four ways to give the button room, the one that keeps most of the card.
        const float left = std::max(0.0f, keep.min.x - kGap - card.min.x) * card.height();
        const float right = std::max(0.0f, card.max.x - (keep.max.x + kGap)) * card.height();
        const float below = std::max(0.0f, keep.min.y - kGap - card.min.y) * card.width();
        const float above = std::max(0.0f, card.max.y - (keep.max.y + kGap)) * card.width();
        const float best = std::max({left, right, below, above});
        if (best <= 0.0f) return {};
        if (best == left) card.max.x = keep.min.x - kGap;
        else if (best == right) card.min.x = keep.max.x + kGap;
        else if (best == below) card.max.y = keep.min.y - kGap;
        else card.min.y = keep.max.y + kGap;
    }
    return card;
}

void DesktopAdView::PlaceNativeCard() {
    GameObject* card = nativeCard.Get();
    const auto h = Host();
    if (!card || !card->activeSelf() || !h || !engine::Runtime::HasCurrent()) return;
    auto* ui = engine::Runtime::Current().FindModule<engine::UiSystem>();
    const auto* canvas = strip ? strip->GetComponent<engine::Canvas>() : nullptr;
    if (!ui || !canvas || canvas->scaleFactor() <= 0.0f) return;
    const glm::vec2 screen = ui->screenSize();
    // The game's native frame: where it asked for the template advert, and for the feed's (which
    // names no place) its spot above the banner.
    glm::vec2 size{std::floor(0.8f * screen.x), std::floor(0.96f * screen.x) + 10};
    glm::vec2 at{(screen.x - size.x) / 2.0f, screen.y - screen.x / 6.0f - size.y};
    if (game::AdvMsg* msg = game::AdvMsg::Existing(); msg && h->NativeKind() == HostAdvert::Native) {
        const game::NativeAd& asked = msg->nativeAd;
        if (asked.nativeAdWidth > 0 && asked.nativeAdHeight > 0) {
            size = {asked.nativeAdWidth, asked.nativeAdHeight + 10};
            at = {asked._x, asked._y};
        }
    }
    std::vector<engine::UiRect> keepClear;
    if (engine::Scene* scene = engine::Runtime::Current().scenes().GetActiveScene())
        if (GameObject* hud = game::ScreenLayers::Of(*scene, game::ScreenLayer::Hud))
            for (engine::Button* button : hud->GetComponentsInChildren<engine::Button>(false))
                if (const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
                    rect && rect->laidOut())
                    keepClear.push_back(rect->screenRect());
    if (GameObject* b = banner.Get(); b && b->activeInHierarchy())
        if (const auto* rect = b->GetComponent<engine::RectTransform>(); rect && rect->laidOut())
            keepClear.push_back(rect->screenRect());
    const engine::UiRect place = NativeCardRect(screen, {at, at + size}, keepClear);
    auto* rect = card->GetComponent<engine::RectTransform>();
    if (place.width() < 80.0f || place.height() < 80.0f) {
        card->SetActive(false);
        return;
    }
    rect->anchoredPosition = place.min / canvas->scaleFactor();
    rect->sizeDelta = place.size() / canvas->scaleFactor();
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
