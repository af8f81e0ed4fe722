// GemGroundUtils: one gem share of a block: gem kind (index into the gem table) and the percentage
// of the block's shards that carry it. Authored per block in the island recipe.
#pragma once

namespace game {

struct GemGroundUtils {
    int Index = 0;
    float Procent = 0.0f;
};

}  // namespace game
