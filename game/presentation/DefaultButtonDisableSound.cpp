/*
 * Answers the base class's disabled-click hook with the shared UI cue.
 */
#include "game/presentation/DefaultButtonDisableSound.h"

#include "game/presentation/UISounds.h"

namespace game {

void DefaultButtonDisableSound::PlayDisabledSound() { UISounds::OnClickDisableButton(); }

}  // namespace game
