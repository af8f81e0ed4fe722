/*
 * Switches off three layer pairs in the engine's physics; pairs not named here keep their setting.
 */
#include "game/mining/MiningLayers.h"

#include "engine/physics/Physics.h"

namespace game {

void MiningLayers::Setup() {
    engine::Physics::IgnoreLayerCollision(BrokenShard, Player, true);
    engine::Physics::IgnoreLayerCollision(BrokenShard, Ground, true);
    engine::Physics::IgnoreLayerCollision(BrokenShard, BrokenShard, true);
}

}  // namespace game
