// PassageTally: the rides in the mine's cages and the walks through its side passages in this run
// of the app, for the run report. Process-wide; main loop only.
#pragma once

#include <cstdint>

namespace game {

class PassageTally {
public:
    static inline int64_t mineLiftRides = 0;  // legs ridden in a cage inside the mine
    static inline int64_t passageUses = 0;    // turns into a side passage and back out

    static void Reset() { mineLiftRides = passageUses = 0; }
};

}  // namespace game
