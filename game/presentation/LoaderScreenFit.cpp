#include "game/presentation/LoaderScreenFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void LoaderScreenFit::Fit() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    const auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) return;
    const glm::vec2 screen = canvas->size();
    // Before the first layout the canvas has no size yet: the upright page at its own size.
    const bool upright = screen.x <= 0.0f || screen.y <= 0.0f || screen.y >= screen.x;
    const glm::vec2 page = upright ? kUprightPage : glm::vec2(kUprightPage.y, kUprightPage.x);
    float scale = 1.0f;
    if (screen.x > 0.0f && screen.y > 0.0f) scale = std::min({1.0f, screen.x / page.x, screen.y / page.y});
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = page;
    gameObject().transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace game
