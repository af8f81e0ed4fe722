// AnimationClip: one clip's timing data (length, looping, named events at normalised times).
// Plain value owned by the AnimatorState that plays it; read by Animator every update.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AnimationEvent {
    float time = 0.0f;  // normalised 0..1 within one play of the clip
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = true;
    std::vector<AnimationEvent> events;
};

}  // namespace engine
