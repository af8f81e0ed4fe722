// GemsObject: the gem table; its length is the number of gem kinds and its order the gem index.
#pragma once

#include "game/flow/GemUtils.h"

#include <vector>

namespace game {

struct GemsObject {
    std::vector<GemUtils> gems;
};

}  // namespace game
