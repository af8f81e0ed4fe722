#include "engine/app/FramePacer.h"

#include <chrono>
#include <thread>

namespace engine {

namespace {
double SteadyNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
void ThreadSleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
}  // namespace

FramePacer::FramePacer(int targetFrameRate) : FramePacer(targetFrameRate, SteadyNow, ThreadSleep) {}

FramePacer::FramePacer(int targetFrameRate, NowFunction now, SleepFunction sleep)
    : targetFrameRate_(targetFrameRate), now_(std::move(now)), sleep_(std::move(sleep)) {}

void FramePacer::SetTargetFrameRate(int targetFrameRate) {
    if (targetFrameRate == targetFrameRate_) return;
    targetFrameRate_ = targetFrameRate;
    // Drops the deadline built on the old period; the next EndFrame starts a new schedule without
    // sleeping.
    deadline_ = -1.0;
}

double FramePacer::EndFrame() {
    double now = now_();
    if (targetFrameRate_ > 0) {
        const double period = 1.0 / targetFrameRate_;
        if (deadline_ < 0.0) {
            // The first paced frame has no start time to measure from; it only sets the schedule.
            deadline_ = now + period;
        } else {
            if (now < deadline_) {
                sleep_(deadline_ - now);
                now = now_();
            }
            // Advancing from the old deadline keeps sleep overshoot from adding up: at 50 fps,
            // waking at 1.003 for 1.00 still gives 1.02.
            deadline_ += period;
            if (deadline_ <= now) deadline_ = now + period;
        }
    } else {
        deadline_ = -1.0;
    }
    const double delta = lastEnd_ < 0.0 ? 0.0 : now - lastEnd_;
    lastEnd_ = now;
    return delta;
}

}  // namespace engine
