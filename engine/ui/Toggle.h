// Toggle: an on/off switch; a click flips isOn, shows or hides its check graphic and tells the
// onValueChanged listeners. Owned by its object; clicks come from the UiSystem.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    // Shown while on (enabled/disabled with the value).
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies only when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void Awake() override { UpdateVisuals(); }
    void OnPointerClick(const UiPointerEvent& event) override;
    void UpdateVisuals() override;

private:
    bool isOn_ = false;
};

}  // namespace engine
