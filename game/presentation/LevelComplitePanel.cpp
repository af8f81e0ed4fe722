/*
 * Plays the level-complete sound every time the panel is enabled.
 */
#include "game/presentation/LevelComplitePanel.h"

#include "game/presentation/UISounds.h"

namespace game {

void LevelComplitePanel::OnEnable() { UISounds::OnLevelComplete(); }

}  // namespace game
