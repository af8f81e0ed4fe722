// Button: a selectable that runs its onClick listeners when pressed and released on it while
// interactable. Owned by its object; clicks arrive from the UiSystem during the frame's input phase.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // A click from code or a script (bots, tests): runs the listeners only when interactable.
    bool Click();

    void OnPointerClick(const UiPointerEvent& event) override;
};

}  // namespace engine
