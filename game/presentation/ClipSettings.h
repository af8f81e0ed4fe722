// ClipSettings: the volume and pitch ranges of one randomised cue (authored; the names come from the
// footstep, the first cue that had them). Each range's upper value must lie above its lower one.
#pragma once

#include <glm/vec2.hpp>

namespace game {

struct ClipSettings {
    glm::vec2 VolumeStickmanStep{0.6f, 0.9f};  // x lowest, y highest volume
    glm::vec2 PitchStickmanStep{0.9f, 1.1f};   // x lowest, y highest pitch
};

}  // namespace game
