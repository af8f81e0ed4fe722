// MainThreadCallTools: the persistent main-loop queue (on "DDOL"). Other threads queue work here;
// each frame it starts at most one queued routine, serves every stop request, and runs at most one
// queued action with its completion.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "game/flow/MonoSingleton.h"

namespace game {

class MainThreadCallTools : public MonoSingleton<MainThreadCallTools> {
public:
    using RoutineFactory = std::function<engine::Routine()>;

    // Any thread.
    void ExecAction(std::function<void()> action, std::function<void()> callBack = {});
    void StartCoroutine(RoutineFactory routine, std::string name = {});
    void StopCoroutine(const std::string& name);

    void Update() override;
    size_t PendingActions() const;

private:
    struct Task {
        std::function<void()> action;
        std::function<void()> callBack;
    };
    struct QueuedRoutine {
        RoutineFactory make;
        std::string name;
    };
    mutable std::mutex mutex_;
    std::deque<Task> actions_;
    std::deque<QueuedRoutine> routines_;
    std::deque<std::string> stops_;
};

}  // namespace game
