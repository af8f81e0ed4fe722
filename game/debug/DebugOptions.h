// DebugOptions: the debug console's options container (one process-wide instance, `Current`): its
// one command sends the miner on to the next island as if the passage had been taken.
#pragma once

namespace game {

class DebugOptions {
public:
    static DebugOptions& Current();
    // Returns false (and logs) when the scene has no dock.
    bool GoToNextLevel();
};

}  // namespace game
