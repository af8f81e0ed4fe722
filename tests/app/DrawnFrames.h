// DrawnFrames: which frames of an in-process window run a test has drawn. Only the frames its
// checks look at are drawn, with the two before them, so that what a check reads from the last
// drawn frame (a text's lines, a grabbed picture) is there; the frames between are stepped alike
// without the cost of drawing them (the way a screenshot run steps to its last frame).
#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace drawn_frames {

// `at`: the test's hooks by frame, each run before its frame.
inline bool Looked(const std::map<int64_t, std::function<void()>>& at, int64_t frame) {
    const auto next = at.lower_bound(frame);
    return next != at.end() && next->first <= frame + 2;
}

}  // namespace drawn_frames
