/*
 * Forwards enabling, routines and named calls to the current Runtime, passing this behaviour as
 * their owner; the enabled flag is the one thing changed here.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Runtime.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the runtime is told, so code that runs in response sees the new value.
    enabled_ = value;
    Runtime::Current().RefreshBehaviour(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine, std::string name) {
    return Runtime::Current().StartRoutine(*this, std::move(routine), std::move(name));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { Runtime::Current().StopRoutine(handle); }
// The name goes as a pointer because null stands for all routines, as StopAllCoroutines uses it.
void Behaviour::StopCoroutine(const std::string& name) { Runtime::Current().StopRoutines(*this, &name); }
void Behaviour::StopAllCoroutines() { Runtime::Current().StopRoutines(*this, nullptr); }

void Behaviour::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
    Runtime::Current().AddTimedCall(*this, name, delaySeconds, 0.0, std::move(call));
}

void Behaviour::InvokeRepeating(const std::string& name, float delaySeconds, float rateSeconds,
                                std::function<void()> call) {
    // Invoke passes an interval of 0 for a single call, so a zero or negative rate becomes a tiny
    // positive one to stay distinct.
    Runtime::Current().AddTimedCall(*this, name, delaySeconds, rateSeconds > 0 ? rateSeconds : 0.0001, std::move(call));
}

void Behaviour::CancelInvoke(const std::string& name) { Runtime::Current().CancelTimedCalls(*this, &name); }
void Behaviour::CancelInvoke() { Runtime::Current().CancelTimedCalls(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const { return Runtime::Current().HasTimedCall(*this, name); }

}  // namespace engine
