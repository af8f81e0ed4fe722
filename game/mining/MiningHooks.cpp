/*
 * Finds the miner's position from the installed hook first, then from the MinerGround singleton,
 * else returns nothing.
 */
#include "game/mining/MiningHooks.h"

#include "engine/core/GameObject.h"
#include "game/mining/MinerGround.h"

namespace game {

std::optional<glm::vec3> MiningHooks::PlayerPosition() {
    if (playerPosition) return playerPosition();
    if (MinerGround* m = MinerGround::Instance()) return m->transform().position();
    return std::nullopt;
}

}  // namespace game
