// Graphic: base of everything the UI draws (images, texts, the joystick). Drawn by the UiSystem in
// hierarchy order under its canvas, later siblings on top; the topmost raycast target under the
// pointer receives it. Colour is multiplied by the tint of its selectable and the canvas groups' alpha.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Color.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;
class UiDrawContext;
struct UiFrame;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    // Catches the pointer (and so blocks what lies below it).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The colour of the last pass: color × selectable tint × canvas-group alpha, drained towards grey
    // as far as the selectable's state asks (a disabled button).
    Color drawColor() const;
    float inheritedAlpha() const { return inheritedAlpha_; }
    const Color& tint() const { return tint_; }

    // True when the screen point hits this graphic laid out at `rect`.
    virtual bool Raycast(glm::vec2 screenPoint, const UiRect& rect) const { return rect.Contains(screenPoint); }

    // For leaving out what lies wholly under an opaque graphic drawn later. OpaqueArea: the screen
    // area this graphic paints fully opaque when laid out at `rect` (false when none is sure);
    // PaintedArea: all it can paint there (false when it cannot say, as a text that may overflow).
    virtual bool OpaqueArea(const UiRect& /*rect*/, const UiFrame& /*frame*/, UiRect& /*area*/) const { return false; }
    virtual bool PaintedArea(const UiRect& /*rect*/, const UiFrame& /*frame*/, UiRect& /*area*/) const { return false; }

    // Engine internal, called by the UiSystem.
    virtual void Draw(UiDrawContext& context, const UiRect& rect, const UiFrame& frame) = 0;
    void SetTint(const Color& tint, float grey = 0.0f) {
        tint_ = tint;
        grey_ = grey;
    }
    float grey() const { return grey_; }
    void SetInheritedAlpha(float alpha) { inheritedAlpha_ = alpha; }

private:
    Color tint_ = Color::White();
    float grey_ = 0.0f;
    float inheritedAlpha_ = 1.0f;
};

}  // namespace engine
