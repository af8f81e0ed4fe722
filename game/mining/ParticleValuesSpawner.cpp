#include "game/mining/ParticleValuesSpawner.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/Helper.h"
#include "game/movement/PlayerController.h"

namespace game {

namespace {
constexpr glm::vec2 kPopupSize{260.0f, 80.0f};
}

void ParticleValuesSpawner::Awake() {
    // Offsets are drawn once and cycled, so a pop-up draws nothing.
    randomDirection.clear();
    for (int i = 0; i < 20; ++i) {
        const float angle = engine::Random::Range(0.0f, 6.2831853f);
        const float radius = std::sqrt(engine::Random::Range(0.0f, 1.0f));
        randomDirection.emplace_back(std::cos(angle) * radius * randomDistance, std::sin(angle) * radius * randomDistance);
    }
    if (!parent) return;
    for (Kind kind : {Kind::Money, Kind::Gem, Kind::Oil})
        for (int i = 0; i < sizePool; ++i) PoolOf(kind).emplace_back(MakePopup(kind));
}

std::vector<engine::Ref<engine::GameObject>>& ParticleValuesSpawner::PoolOf(Kind kind) {
    return kind == Kind::Money ? listMoney : kind == Kind::Gem ? listGem : listOil;
}

engine::GameObject& ParticleValuesSpawner::MakePopup(Kind kind) {
    engine::GameObject& go = engine::GameObject::Create("ValuePopup", &parent->transform());
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.sizeDelta = kPopupSize;
    go.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    engine::GameObject& icon = engine::GameObject::Create("Icon", &go.transform());
    auto& iconRect = icon.AddComponent<engine::RectTransform>();
    iconRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    iconRect.anchoredPosition = {35.0f, 0.0f};
    iconRect.sizeDelta = {60.0f, 60.0f};
    auto& image = icon.AddComponent<engine::Image>();
    image.color = kind == Kind::Money ? particles.takesMoney : kind == Kind::Gem ? particles.takesGem : particles.takesOil;
    image.shape = engine::ImageShape::Ellipse;
    image.raycastTarget = false;
    engine::GameObject& label = engine::GameObject::Create("Text", &go.transform());
    label.AddComponent<engine::RectTransform>().Stretch(72, 0, 0, 0);
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 52;
    text.alignH = engine::TextAlignH::Left;
    go.SetActive(false);
    return go;
}

void ParticleValuesSpawner::Update() { timer -= engine::Time::deltaTime(); }

glm::vec2 ParticleValuesSpawner::MinerOnScreen() const {
    glm::vec2 pixel{540.0f, 960.0f};
    float scale = 1.0f;
    if (auto* render = engine::Runtime::Current().FindModule<engine::RenderSystem>()) {
        const engine::ScreenPoint p = render->WorldToScreen(PlayerController::Position() + glm::vec3(0, 1.5f, 0));
        if (!p.behind) pixel = p.pixel;
        else scale = 0.0f;
    }
    if (engine::Canvas* canvas = parent ? parent->GetComponentInParent<engine::Canvas>() : nullptr)
        if (canvas->scaleFactor() > 0.0f && scale != 0.0f) return pixel / canvas->scaleFactor();
    return pixel;
}

void ParticleValuesSpawner::Spawn(Kind kind, const std::string& amount) {
    if (timer >= 0.0f) return;
    timer = time;
    lastText_ = "+" + amount;
    ++shown_;
    if (!parent) return;
    auto& pool = PoolOf(kind);
    std::erase_if(pool, [](const auto& r) { return !r; });
    engine::GameObject* go = nullptr;
    if (!pool.empty()) {
        go = pool.front().Get();
        pool.erase(pool.begin());
    } else {
        go = &MakePopup(kind);
    }
    counter = randomDirection.empty() ? 0 : (counter + 1) % static_cast<int>(randomDirection.size());
    const glm::vec2 offset = randomDirection.empty() ? glm::vec2(0.0f) : randomDirection[static_cast<size_t>(counter)];
    go->SetActive(true);
    auto* rect = go->GetComponent<engine::RectTransform>();
    auto* group = go->GetComponent<engine::CanvasGroup>();
    if (auto* text = go->GetComponentInChildren<engine::Text>(true)) text->text = lastText_;
    rect->anchoredPosition = MinerOnScreen() + offset;
    group->alpha = 0.0f;
    engine::Ref<engine::RectTransform> r(rect);
    engine::Ref<engine::CanvasGroup> g(group);
    const glm::vec2 to = rect->anchoredPosition + glm::vec2(0.0f, 300.0f);
    engine::Tweens::TweenValue(
        go, [r] { return r ? r->anchoredPosition : glm::vec2(0.0f); },
        [r](const glm::vec2& v) { if (r) r->anchoredPosition = v; }, to, 1.0f);
    engine::Ref<engine::GameObject> ref(go);
    engine::Ref<ParticleValuesSpawner> self(this);
    engine::Tweens::TweenValue(go, [g] { return g ? g->alpha : 0.0f; }, [g](float a) { if (g) g->alpha = a; }, 1.0f, 0.25f)
        .OnComplete([g, ref, self, kind] {
            if (!g) return;
            engine::Tweens::TweenValue(&g->gameObject(), [g] { return g ? g->alpha : 0.0f; },
                                       [g](float a) { if (g) g->alpha = a; }, 0.0f, 0.75f)
                .OnComplete([ref, self, kind] {
                    if (!ref) return;
                    ref->SetActive(false);
                    if (ParticleValuesSpawner* s = self.Get()) s->PoolOf(kind).push_back(ref);
                });
        });
}

void ParticleValuesSpawner::SpawnMoneyParticles(double count) {
    if (ParticleValuesSpawner* s = Instance()) s->Spawn(Kind::Money, Helper::ToShortView(count));
}

void ParticleValuesSpawner::SpawnGemParticles(int count) {
    if (ParticleValuesSpawner* s = Instance()) s->Spawn(Kind::Gem, Helper::ToShortView(static_cast<double>(count)));
}

void ParticleValuesSpawner::SpawnOilParticles(double count) {
    if (ParticleValuesSpawner* s = Instance()) s->Spawn(Kind::Oil, Helper::ToShortView(count));
}

}  // namespace game
