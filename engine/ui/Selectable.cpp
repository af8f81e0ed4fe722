#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && groupsAllow_ && isActiveAndEnabled(); }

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
