// BusterDisableButtonSound: the "not possible" click of a disabled teleport or booster button.
#pragma once

#include "game/presentation/DisableButtonSound.h"

namespace game {

class BusterDisableButtonSound : public DisableButtonSound {
protected:
    void PlayDisabledSound() override;
};

}  // namespace game
