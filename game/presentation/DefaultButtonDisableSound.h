// DefaultButtonDisableSound: the "not possible" click of a disabled buy or upgrade button.
#pragma once

#include "game/presentation/DisableButtonSound.h"

namespace game {

class DefaultButtonDisableSound : public DisableButtonSound {
protected:
    void PlayDisabledSound() override;
};

}  // namespace game
