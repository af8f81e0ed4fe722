#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    UpdateVisuals();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    UpdateVisuals();
}

void Toggle::OnPointerClick(const UiPointerEvent& /*event*/) { SetIsOn(!isOn_); }

void Toggle::UpdateVisuals() {
    // Switched only on a difference, since this also runs every layout pass.
    if (Graphic* g = graphic.Get())
        if (g->enabled() != isOn_) g->SetEnabled(isOn_);
}

}  // namespace engine
