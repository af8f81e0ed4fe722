// MiningLayers: the engine layers the mine relies on and the collision matrix between them.
// Set up once per runtime by the level part of the island builder (and by tests that skip it).
#pragma once

#include <cstdint>

namespace game {

class MiningLayers {
public:
    static constexpr int Ground = 8;       // ground blocks (trigger box and solid twin)
    static constexpr int BrokenShard = 5;  // shards that broke and fall as debris
    static constexpr int Player = 9;       // the miner and his hit sphere
    static constexpr uint32_t GroundMask = 1u << Ground;

    // Debris falls onto floors but never pushes the miner, never wedges inside a block's solid
    // twin and never piles on other debris (which keeps a dig's physics cheap).
    static void Setup();
};

}  // namespace game
