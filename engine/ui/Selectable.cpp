#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled() && GroupsAllowInteraction(); }

bool Selectable::GroupsAllowInteraction() const {
    // The topmost enabled canvas above lays this control out; groups above it take no part.
    const Transform* top = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const Canvas* canvas : t->gameObject().GetComponents<Canvas>())
            if (canvas->isActiveAndEnabled()) top = t;
    if (!top) return true;
    for (const Transform* t = &transform();; t = t->parent()) {
        // Of several groups on one object the last counts, as in the layout pass.
        const CanvasGroup* group = nullptr;
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) group = g;
        if (group && group->isActiveAndEnabled()) {
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
        if (t == top) return true;
    }
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Selectable::ApplyState(SelectionState state) {
    state_ = state;
    Graphic* g = TargetGraphic();
    if (!g) return;
    Color tint = colors.normal;
    float grey = 0.0f;
    switch (state) {
        case SelectionState::Normal: tint = colors.normal; break;
        case SelectionState::Highlighted: tint = colors.highlighted; break;
        case SelectionState::Pressed: tint = colors.pressed; break;
        case SelectionState::Disabled:
            tint = colors.disabled;
            grey = colors.disabledGrey;
            break;
    }
    const float k = colors.colorMultiplier;
    g->SetTint({tint.r * k, tint.g * k, tint.b * k, tint.a * k}, grey);
}

}  // namespace engine
