// FindsTally: what the player has found in this run of the app (chests opened, boosters used,
// secret floors entered, gems paid by finds), for the run report. Process-wide; main loop only.
#pragma once

#include <cstdint>

namespace game {

class FindsTally {
public:
    static inline int64_t chestsOpened = 0;
    static inline int64_t boostersUsed = 0;
    static inline int64_t secretFloorsVisited = 0;
    static inline int64_t gemsFromFinds = 0;

    static void Reset() { chestsOpened = boostersUsed = secretFloorsVisited = gemsFromFinds = 0; }
};

}  // namespace game
