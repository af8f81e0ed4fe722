// Selectable: base of the UI controls the pointer acts on (buttons, toggles, sliders, input fields).
// The UiSystem sends pointer callbacks to the nearest selectable above the graphic under the pointer,
// only while it is interactable, and tints its target graphic by state every pass.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Tints multiplied onto the target graphic's colour.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted = Color::Gray(0.96f);
    Color pressed = Color::Gray(0.78f);
    Color disabled = Color(0.78f, 0.78f, 0.78f, 0.5f);
    // How far a disabled control's colour is drained to grey, so it never looks pressable.
    float disabledGrey = 0.85f;
    float colorMultiplier = 1.0f;
};

struct UiPointerEvent {
    glm::vec2 position{0.0f, 0.0f};       // screen pixels, y up
    glm::vec2 pressPosition{0.0f, 0.0f};  // where the press began
};

class Selectable : public Behaviour {
public:
    bool interactable = true;
    // The graphic that shows the state; empty means the graphic on this object.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Own flag, enabled on an active object, and no canvas group above refuses interaction.
    bool IsInteractable() const;
    SelectionState state() const { return state_; }
    Graphic* TargetGraphic() const;

    // From the UiSystem, only while interactable. A click is a press and a release on this selectable.
    virtual void OnPointerDown(const UiPointerEvent& /*event*/) {}
    virtual void OnDrag(const UiPointerEvent& /*event*/) {}
    virtual void OnPointerUp(const UiPointerEvent& /*event*/) {}
    virtual void OnPointerClick(const UiPointerEvent& /*event*/) {}

    // Whether the canvas groups above let it take input, as the canvas that lays it out combines
    // them; worked out when asked, so that no layout pass is needed to answer.
    bool GroupsAllowInteraction() const;
    // Engine internal: the layout pass sets the state, which tints the target graphic.
    void ApplyState(SelectionState state);
    // Once per layout pass, after the state, for controls that mirror their value into child objects.
    virtual void UpdateVisuals() {}

private:
    SelectionState state_ = SelectionState::Normal;
};

}  // namespace engine
