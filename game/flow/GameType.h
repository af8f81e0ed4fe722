// GameType: where the miner is — on the surface of the island or underground in the mine.
// Persisted as its integer in the level state.
#pragma once

#include <cstdint>

namespace game {

enum class GameType : int32_t { Base = 0, Mine = 1 };

}  // namespace game
