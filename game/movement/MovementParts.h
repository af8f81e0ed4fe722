// RegisterMovementParts: the island parts the movement area builds (lifts, stairs, the mine
// entrance, floor-opening triggers, the miner and the game camera). Called once by the app.
#pragma once

namespace game {

void RegisterMovementParts();
// The spine's calls into movement (lifts, camera, the miner's body and position); part of the above.
void InstallMovementHooks();

// The stop of a lift recipe whose "floor" is -1 is the surface; mine floor g is global floor g + 1.
constexpr int kSurfaceRecipeFloor = -1;

}  // namespace game
