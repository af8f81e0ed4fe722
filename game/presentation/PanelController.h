// PanelController: the root of a level's game screen. When the scene starts it sets up every
// IEnvironmentPanel below it, inactive ones included, in hierarchy order. Runs after the sound
// components so the stored sound choice is applied after the cohort's flag.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class PanelController : public engine::Behaviour {
public:
    int ExecutionOrder() const override { return 10; }
    void Start() override;
    int initializedPanels = 0;
};

}  // namespace game
