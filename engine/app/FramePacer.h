// FramePacer: holds real frames to a target frame rate by sleeping out the rest of each frame.
// Owned by the main loop; EndFrame runs once per frame after the swap.
#pragma once

#include <functional>

namespace engine {

class FramePacer {
public:
    using NowFunction = std::function<double()>;  // monotonic seconds
    using SleepFunction = std::function<void(double seconds)>;

    // targetFrameRate <= 0 (the game uses -1) means unlimited.
    explicit FramePacer(int targetFrameRate = -1);
    // For tests: an injected clock and sleeper instead of the steady clock and the thread sleep.
    FramePacer(int targetFrameRate, NowFunction now, SleepFunction sleep);

    void SetTargetFrameRate(int targetFrameRate);
    int TargetFrameRate() const { return targetFrameRate_; }

    // Sleeps until this frame's deadline (if any) and returns the real seconds since the previous
    // EndFrame (0 on the first call). A frame that overran starts a fresh schedule instead of
    // rushing the following frames to catch up.
    double EndFrame();

private:
    int targetFrameRate_;
    NowFunction now_;
    SleepFunction sleep_;
    double deadline_ = -1.0;
    double lastEnd_ = -1.0;
};

}  // namespace engine
