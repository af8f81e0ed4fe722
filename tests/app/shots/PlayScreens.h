// PlayScreens: the scenes of island 1 a player spends his time in, as scripts/shots takes them,
// for the framing tests.
#pragma once

namespace shots {

struct PlayScreen {
    const char* name;
    int frames;
    const char* input;
    bool minerMeasured;  // in the mine, clear of the lift's dark cage
};

inline constexpr PlayScreen kPlay[] = {
    {"surface", 260, "tap_start", false},   {"walk", 252, "walk", false},       {"stairs", 230, "stairs", true},
    {"dig", 680, "far_end", true},          {"far_end", 1300, "far_end", true}, {"lift", 690, "lift", false},
    {"tool_shop", 400, "tool_shop", false},
};

}  // namespace shots
