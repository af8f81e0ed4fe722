// RegisterMovementParts: the island parts the movement area builds (lifts, stairs, the mine
// entrance, floor-opening triggers, the miner and the game camera). Called once by the app.
#pragma once

namespace game {

void RegisterMovementParts();

// The stop of a lift recipe whose "floor" is -1 is the surface; mine floor g is global floor g + 1.
constexpr int kSurfaceRecipeFloor = -1;

}  // namespace game
