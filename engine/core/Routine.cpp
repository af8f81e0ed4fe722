/*
 * Holds the parts of routines that need the Runtime or the log: tearing down coroutine frames,
 * reporting escaped exceptions and reading the current clock.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

RoutineState::~RoutineState() {
    running = false;
    Kill();
}

void RoutineState::Kill() {
    killed = true;
    if (running) return;  // the frame is on the call stack; the scheduler drops it when it returns
    // Innermost first, so a nested frame goes before the parent awaiting it.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
    stack.clear();
}

// Swallows the exception after logging it; a parent awaiting this routine then carries on as if it
// had ended normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine '{}' stopped by an exception: {}", state ? state->name : std::string(), e.what());
    } catch (...) {
        Log::Error("Routine '{}' stopped by an unknown exception", state ? state->name : std::string());
    }
}

namespace detail {
double ScaledNow() { return Runtime::Current().time().time; }
double RealNow() { return Runtime::Current().time().unscaledTime; }
int64_t FrameNow() { return Runtime::Current().time().frameCount; }
}  // namespace detail

}  // namespace engine
