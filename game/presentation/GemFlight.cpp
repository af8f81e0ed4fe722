#include "game/presentation/GemFlight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene_render/RenderSystem.h"
#include "game/flow/InventoryController.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/PanelKit.h"

namespace game {

void GemFlight::Start() {
    // The pool is sized once here, so changing maxInFlight later has no effect.
    for (int i = 0; i < maxInFlight; ++i) {
        engine::GameObject& go = PanelKit::Node("FlyingGem", gameObject(), {0, 0}, {0, 0}, {0, 0}, {44, 44});
        auto& image = PanelKit::AddImage(go, engine::Color(0.45f, 0.9f, 1.0f, 1.0f));
        image.shape = engine::ImageShape::Ellipse;
        image.outlineColor = engine::Color(1, 1, 1, 0.9f);
        image.outlineWidth = 4.0f;
        image.raycastTarget = false;
        go.SetActive(false);
        stones_.push_back({engine::Ref<engine::Image>(image), {0, 0}, -1.0f});
    }
    // Starting from the present count keeps gems already owned from launching stones.
    lastGems_ = InventoryController::CountGems();
}

int GemFlight::InFlight() const {
    return static_cast<int>(
        std::count_if(stones_.begin(), stones_.end(), [](const Stone& s) { return s.age >= 0.0f; }));
}

// Takes the first resting stone; when none is free the launch is dropped.
void GemFlight::Launch(glm::vec2 fromScreen) {
    for (Stone& s : stones_) {
        if (s.age >= 0.0f || !s.image) continue;
        s.age = 0.0f;
        s.from = fromScreen;
        s.image->gameObject().SetActive(true);
        return;
    }
}

void GemFlight::Update() {
    const double gems = InventoryController::CountGems();
    const bool launch = lastGems_ >= 0.0 && gems > lastGems_;
    // The counter's place is read only while stones fly to it: where the UI lays out on demand,
    // reading it places it.
    if (!launch &&
        std::none_of(stones_.begin(), stones_.end(), [](const Stone& s) { return s.age >= 0.0f && s.image; })) {
        lastGems_ = gems;
        return;
    }
    const engine::RectTransform* t = target.Get();
    const glm::vec2 to = t ? t->screenRect().center() : glm::vec2(0.0f);
    const engine::Canvas* c = canvas.Get();
    const float scale = c && c->scaleFactor() > 0.0f ? c->scaleFactor() : 1.0f;
    if (launch) {
        // From above the miner's head as the eye sees him; without a drawn eye, from below the counter.
        glm::vec2 from = to - glm::vec2(0.0f, 300.0f * scale);
        if (auto* rs = engine::Runtime::HasCurrent() ? engine::Runtime::Current().FindModule<engine::RenderSystem>()
                                                     : nullptr) {
            const engine::ScreenPoint p = rs->WorldToScreen(PlayerController::Position() + glm::vec3(0, 1.2f, 0));
            if (!p.behind) from = p.pixel;
        }
        const int count = static_cast<int>(std::min(gems - lastGems_, 3.0));
        for (int i = 0; i < count; ++i) Launch(from + glm::vec2(18.0f * i, 0.0f));
    }
    lastGems_ = gems;
    const float dt = engine::Time::unscaledDeltaTime();
    for (Stone& s : stones_) {
        if (s.age < 0.0f || !s.image) continue;
        s.age += dt;
        const float k = std::clamp(s.age / flightSeconds, 0.0f, 1.0f);
        // Out of the miner with a little hop, then swept into the counter.
        const float e = k * k * (3.0f - 2.0f * k);
        glm::vec2 at = s.from + (to - s.from) * e;
        at.y += 120.0f * scale * 4.0f * k * (1.0f - k);
        if (auto* rect = s.image->gameObject().GetComponent<engine::RectTransform>()) {
            rect->anchoredPosition = at / scale;
            const float size = 44.0f * (1.0f - 0.35f * k);
            rect->sizeDelta = {size, size};
        }
        if (k >= 1.0f) {
            s.age = -1.0f;
            s.image->gameObject().SetActive(false);
        }
    }
}

}  // namespace game
