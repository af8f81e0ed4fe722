// CanvasGroup: fades and gates a whole UI subtree: alpha multiplies every graphic below, interactable
// false makes every selectable below refuse input, blocksRaycasts false lets the pointer pass through.
// A component read by the UiSystem's layout pass; a disabled group has no effect.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Start afresh instead of combining with the groups above.
    bool ignoreParentGroups = false;
};

}  // namespace engine
