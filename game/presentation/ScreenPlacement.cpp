#include "game/presentation/ScreenPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

ScreenPlacement& ScreenPlacement::Add(engine::GameObject& panel, const Place& portrait, const Place& landscape) {
    auto& placement = panel.AddComponent<ScreenPlacement>();
    placement.portrait = portrait;
    placement.landscape = landscape;
    placement.Apply();
    return placement;
}

void ScreenPlacement::Apply() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Before the first layout the canvas has no size yet: the portrait place, the game's own.
    bool upright = true;
    if (const auto* canvas = gameObject().GetComponentInParent<engine::Canvas>()) {
        const glm::vec2 size = canvas->size();
        if (size.x > 0.0f && size.y > 0.0f) upright = size.y >= size.x;
    }
    const Place& place = upright ? portrait : landscape;
    rect->SetAnchors(place.anchor, place.anchor);
    rect->pivot = place.pivot;
    rect->anchoredPosition = place.position;
}

}  // namespace game
