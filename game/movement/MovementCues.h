// MovementCues: the sound cues lifts and stairs ask for. The presentation area installs `play`
// (it reaches its world sounds there); with nothing installed the cues are silent.
#pragma once

#include <functional>

namespace game {

enum class MovementCue { LiftEnter, LiftExit, StairEnter, StairExit };

class MovementCues {
public:
    static inline std::function<void(MovementCue)> play;

    static void Play(MovementCue cue) {
        if (play) play(cue);
    }
};

}  // namespace game
