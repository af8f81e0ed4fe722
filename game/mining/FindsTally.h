// FindsTally: what the player has found in this run of the app (chests opened, boosters used,
// secret floors entered, gems paid by finds) and the rides down and up the mine's shafts, for the
// run report. Process-wide; main loop only.
#pragma once

#include <cstdint>

namespace game {

class FindsTally {
public:
    static inline int64_t chestsOpened = 0;
    static inline int64_t boostersUsed = 0;
    static inline int64_t secretFloorsVisited = 0;
    static inline int64_t gemsFromFinds = 0;
    static inline int64_t shaftRides = 0;  // stair trips and shaft climbs started

    static void Reset() { chestsOpened = boostersUsed = secretFloorsVisited = gemsFromFinds = shaftRides = 0; }
};

}  // namespace game
