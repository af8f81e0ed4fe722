// RegisterDebugParts: the island part that puts the testers' tools into every island: the hidden
// information overlay (once, surviving scene loads) and the debug-menu entry on the game screen.
#pragma once

namespace game {

void RegisterDebugParts();
// The information overlay on the object that survives scene loads: made by the loader scene at the
// very first start, so its gesture works there too, and found again by every island.
void StartDebugOverlay();

}  // namespace game
