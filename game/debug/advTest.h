// advTest: a test scene's one full-width button that shows a native advert, to try the advert's
// layout on a device. Placed only in test scenes, never on an island.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class advTest : public engine::Behaviour {
public:
    static constexpr const char* kCaption = "展示原生";
    static constexpr float kHeight = 100.0f;

    void OnGUI() override;
    // What the button does: the mediation wrapper shows its native advert.
    static void OnPress();
};

}  // namespace game
