#include "game/mining/ParticleValuesSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene_render/CameraView.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/Helper.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/DialogWindow.h"

namespace game {

namespace {

// Pop-ups are only drawn: their scatter has its own stream so the game's random draws stay put.
constexpr uint64_t kScatterSeed = 0x9e3779b97f4a7c15ULL;

engine::Color TintOf(const ParticleValuesSpawner::Particles& p, ParticleValuesSpawner::Kind kind) {
    switch (kind) {
        case ParticleValuesSpawner::Kind::Money: return p.takesMoney;
        case ParticleValuesSpawner::Kind::Gem: return p.takesGem;
        case ParticleValuesSpawner::Kind::Oil: return p.takesOil;
    }
    return p.takesMoney;
}

}  // namespace

void ParticleValuesSpawner::SpawnMoneyParticles(double count) {
    if (ParticleValuesSpawner* s = Instance()) s->Spawn(Kind::Money, count);
}

void ParticleValuesSpawner::SpawnGemParticles(int count) {
    if (ParticleValuesSpawner* s = Instance()) s->Spawn(Kind::Gem, count);
}

void ParticleValuesSpawner::SpawnOilParticles(double count) {
    if (ParticleValuesSpawner* s = Instance()) s->Spawn(Kind::Oil, count);
}

void ParticleValuesSpawner::Start() {
    engine::Rng scatter(kScatterSeed);
    randomDirection.clear();
    for (int i = 0; i < 20; ++i) {
        const float angle = scatter.Range(0.0f, 6.2831853f);
        // The square root spreads the points evenly over the disc, where a plain draw would crowd
        // the centre. With randomDistance 60, a draw of 0.25 gives a radius of 30 instead of 15.
        const float radius = std::sqrt(scatter.Value()) * randomDistance;
        randomDirection.emplace_back(std::cos(angle) * radius, std::sin(angle) * radius);
    }
    for (int kind = 0; kind < 3; ++kind)
        for (int i = 0; i < sizePool; ++i) {
            engine::GameObject& popup = MakePopup(static_cast<Kind>(kind));
            popup.SetActive(false);
            pools_[static_cast<size_t>(kind)].emplace_back(popup);
        }
}

void ParticleValuesSpawner::Update() { timer -= engine::Time::deltaTime(); }

engine::GameObject& ParticleValuesSpawner::MakePopup(Kind kind) {
    engine::Transform* holder = parent ? &parent->transform() : &transform();
    engine::GameObject& popup =
        popupTemplate ? popupTemplate(holder) : engine::GameObject::Create("ValuePopup", holder);
    if (!popup.GetComponent<engine::RectTransform>()) {
        auto& rect = popup.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.sizeDelta = {260, 90};
    }
    if (!popup.GetComponent<engine::CanvasGroup>()) popup.AddComponent<engine::CanvasGroup>();
    if (!popup.GetComponentInChildren<engine::Text>(true)) {
        auto& text = popup.AddComponent<engine::Text>();
        text.fontSize = 64;
    }
    if (engine::Image* image = popup.GetComponentInChildren<engine::Image>(true))
        image->color = TintOf(particles, kind);
    if (engine::Text* text = popup.GetComponentInChildren<engine::Text>(true)) {
        const engine::Color tint = TintOf(particles, kind);
        text->color = engine::Color(0.5f + 0.5f * tint.r, 0.5f + 0.5f * tint.g, 0.5f + 0.5f * tint.b, 1.0f);
        text->raycastTarget = false;
    }
    return popup;
}

float ParticleValuesSpawner::RiseRoom(const glm::vec2& start, const glm::vec2& size) {
    if (!hint_) hint_ = engine::Ref<DialogWindow>(engine::Runtime::FindFirst<DialogWindow>(true));
    const DialogWindow* window = hint_.Get();
    if (!window || !window->gameObject().activeInHierarchy()) return kRise;
    const auto* rect = window->gameObject().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas || canvas->scaleFactor() <= 0.0f) return kRise;
    // The window's place on the screen, in the canvas's reference pixels the pop-ups move in.
    const glm::vec2 lo = rect->screenRect().min / canvas->scaleFactor();
    const glm::vec2 hi = rect->screenRect().max / canvas->scaleFactor();
    const glm::vec2 half = size * 0.5f;
    if (start.x + half.x <= lo.x || start.x - half.x >= hi.x || start.y - half.y >= hi.y) return kRise;
    return std::clamp(lo.y - kHintGap - half.y - start.y, 0.0f, kRise);
}

glm::vec2 ParticleValuesSpawner::MinerOnCanvas() {
    engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    // A fixed portrait size stands in when there is no parent canvas or its width is still zero,
    // so the projection below gets a usable size.
    const glm::vec2 size = canvas && canvas->size().x > 0 ? canvas->size() : glm::vec2(1080.0f, 1920.0f);
    if (!view_) view_ = engine::Ref<engine::CameraView>(engine::Runtime::FindFirst<engine::CameraView>());
    engine::CameraView* view = view_.Get();
    if (!view) return size * 0.5f;
    const engine::ScreenPoint p =
        view->ToCamera().WorldToScreen(PlayerController::Position() + glm::vec3(0, 1.5f, 0), {size.x, size.y});
    // A point behind the camera has no meaningful pixel, so the pop-up goes to the middle of the
    // canvas, as it does without a camera.
    return p.behind ? size * 0.5f : p.pixel;
}

void ParticleValuesSpawner::Spawn(Kind kind, double count) {
    if (timer >= 0.0f) return;
    timer = time;
    auto& pool = pools_[static_cast<size_t>(kind)];
    engine::GameObject* popup = nullptr;
    for (auto it = pool.begin(); it != pool.end(); ++it)
        if (engine::GameObject* go = it->Get(); go && !go->activeSelf()) {
            popup = go;
            break;
        }
    if (!popup) {
        popup = &MakePopup(kind);
        pool.emplace_back(*popup);
    }
    ++shown_;
    counter = randomDirection.empty() ? 0 : (counter + 1) % static_cast<int>(randomDirection.size());
    const glm::vec2 offset = randomDirection.empty() ? glm::vec2(0.0f) : randomDirection[static_cast<size_t>(counter)];
    auto* rect = popup->GetComponent<engine::RectTransform>();
    auto* group = popup->GetComponent<engine::CanvasGroup>();
    if (engine::Text* text = popup->GetComponentInChildren<engine::Text>(true))
        text->text = "+" + Helper::ToShortView(count);
    popup->SetActive(true);
    const glm::vec2 start = MinerOnCanvas() + offset;
    rect->anchoredPosition = start;
    group->alpha = 0.0f;

    engine::Ref<engine::RectTransform> r(rect);
    engine::Ref<engine::CanvasGroup> g(group);
    engine::Ref<engine::GameObject> done(*popup);
    engine::Ref<ParticleValuesSpawner> self(this);
    // The rise is measured against the hint window every frame: it may open while the pop-up rises.
    engine::Tweens::TweenValue(
        rect, [] { return 0.0f; },
        [r, self, start](float k) {
            if (!r) return;
            const float room = self ? self->RiseRoom(start, r->sizeDelta) : kRise;
            r->anchoredPosition = start + glm::vec2(0.0f, std::min(kRise * k, room));
        },
        1.0f, 1.0f);
    auto fade = [g](float a) {
        if (g) g->alpha = a;
    };
    auto alpha = [g] { return g ? g->alpha : 0.0f; };
    engine::Tweens::TweenValue(group, alpha, fade, 1.0f, 0.25f).OnComplete([group, alpha, fade, done, g] {
        if (!g) return;
        engine::Tweens::TweenValue(group, alpha, fade, 0.0f, 0.75f).OnComplete([done] {
            if (engine::GameObject* go = done.Get()) go->SetActive(false);
        });
    });
}

}  // namespace game
