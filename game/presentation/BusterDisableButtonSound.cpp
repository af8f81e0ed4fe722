/*
 * Routes the disabled-button sound to the cue shared by teleports and boosters.
 */
#include "game/presentation/BusterDisableButtonSound.h"

#include "game/presentation/UISounds.h"

namespace game {

void BusterDisableButtonSound::PlayDisabledSound() { UISounds::OnClickDisableTeleportOrBusters(); }

}  // namespace game
