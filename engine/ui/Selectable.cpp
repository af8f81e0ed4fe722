#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRole.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled() && GroupsAllowInteraction(); }

bool Selectable::GroupsAllowInteraction() const {
    // Walking up: each object's group (the last of several, as in the layout pass), until the
    // topmost enabled canvas, which lays this control out; groups above it take no part.
    bool allow = true;
    bool settled = false;  // a group that ignores its parents has had the last word
    bool verdict = true;   // as it stood at the highest canvas met so far
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const CanvasGroup* group = nullptr;
        bool canvas = false;
        for (const auto& owned : t->gameObject().components()) {
            const Component* c = owned.get();
            if (!c) continue;
            const UiRole role = RoleOf(*c);
            if (role == UiRole::Group) group = static_cast<const CanvasGroup*>(c);
            if (role == UiRole::Canvas && static_cast<const Canvas*>(c)->isActiveAndEnabled()) canvas = true;
        }
        if (group && group->isActiveAndEnabled() && !settled) {
            if (!group->interactable) allow = false;
            if (group->ignoreParentGroups) settled = true;
        }
        // Groups met so far count if a canvas at or above them lays them out.
        if (canvas) verdict = allow;
    }
    return verdict;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    // Looked up on each call, not cached.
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
