// RegisterDebugParts: the island part that puts the testers' tools into every island: the hidden
// information overlay (once, surviving scene loads) and the debug-menu entry on the game screen.
#pragma once

namespace game {

void RegisterDebugParts();

}  // namespace game
