// Ease: the easing curves a tween maps its progress through (0 at the start, 1 at the end).
// Plain functions of the progress; shared by every tween and sequence, evaluated on the main loop.
#pragma once

#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for t in [0, 1] (t is clamped). Always 0 at t = 0 and 1 at t = 1; back and
// elastic curves leave [0, 1] in between.
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);

}  // namespace engine
