/*
 * Hands work from other threads to the main loop through three queues behind one mutex. The public
 * calls only append; Update takes the due entries out under the lock and runs them after releasing
 * it.
 */
#include "game/flow/MainThreadCallTools.h"

namespace game {

void MainThreadCallTools::ExecAction(std::function<void()> action, std::function<void()> callBack) {
    std::lock_guard lock(mutex_);
    actions_.push_back({std::move(action), std::move(callBack)});
}

void MainThreadCallTools::StartCoroutine(RoutineFactory routine, std::string name) {
    std::lock_guard lock(mutex_);
    routines_.push_back({std::move(routine), std::move(name)});
}

void MainThreadCallTools::StopCoroutine(const std::string& name) {
    std::lock_guard lock(mutex_);
    stops_.push_back(name);
}

// Counts waiting actions only, not routines or stop requests. An action already taken out by
// Update no longer counts, even while it runs.
size_t MainThreadCallTools::PendingActions() const {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

void MainThreadCallTools::Update() {
    std::optional<QueuedRoutine> routine;
    std::deque<std::string> stops;
    std::optional<Task> task;
    {
        std::lock_guard lock(mutex_);
        if (!routines_.empty()) {
            routine = std::move(routines_.front());
            routines_.pop_front();
        }
        stops.swap(stops_);
        if (!actions_.empty()) {
            task = std::move(actions_.front());
            actions_.pop_front();
        }
    }
    // Run outside the lock: the work may queue more work.
    if (routine && routine->make) Behaviour::StartCoroutine(routine->make(), routine->name);
    // Stops follow the start, so a stop queued for the routine taken in this frame finds it
    // already started.
    for (const auto& name : stops) Behaviour::StopCoroutine(name);
    if (task) {
        if (task->action) task->action();
        if (task->callBack) task->callBack();
    }
}

}  // namespace game
