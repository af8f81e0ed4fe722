// CloseButtonClicker: gives a panel's close button its click sound.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class CloseButtonClicker : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace game
