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

const ScreenPlacement::Place& ScreenPlacement::PlaceFor(bool second) const {
    // Before the first layout the canvas has no size yet: the portrait place, the game's own.
    bool upright = true;
    if (const auto* canvas = gameObject().GetComponentInParent<engine::Canvas>()) {
        const glm::vec2 size = canvas->size();
        if (size.x > 0.0f && size.y > 0.0f) upright = size.y >= size.x;
    }
    if (upright) return second ? portraitAside : portrait;
    return second ? landscapeAside : landscape;
}

engine::UiRect ScreenPlacement::RectAt(const Place& place) const {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    const auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas || canvas->scaleFactor() <= 0.0f) return {};
    // The panel hangs from a node that fills the canvas (its layer).
    const glm::vec2 corner = place.anchor * canvas->size() + place.position - place.pivot * rect->sizeDelta;
    const float sf = canvas->scaleFactor();
    return engine::UiRect{corner * sf, (corner + rect->sizeDelta) * sf};
}

void ScreenPlacement::Apply() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const Place& place = PlaceFor(aside);
    rect->SetAnchors(place.anchor, place.anchor);
    rect->pivot = place.pivot;
    rect->anchoredPosition = place.position;
}

}  // namespace game
