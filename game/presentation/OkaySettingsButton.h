// OkaySettingsButton: gives the settings panel's OK button its click sound.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class OkaySettingsButton : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace game
