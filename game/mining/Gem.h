// Gem: a gem marker an island author may put on a shard piece. Markers only count toward a block's
// remaining value; the gems the miner collects are the scattered ones.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Gem : public engine::Component {
public:
    int index = 0;
};

}  // namespace game
