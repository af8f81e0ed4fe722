// VoyageParts: the island parts of the way between islands: the dock with its boat, exit and seat
// ("dock" section), and the level-complete prompt, guide line and dock panel on the game screen.
// Registered once at start-up, like every area's parts.
#pragma once

namespace game {

void RegisterVoyageParts();

}  // namespace game
