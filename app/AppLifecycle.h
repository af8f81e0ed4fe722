// AppLifecycle: what the game does when a phone's system moves it: sent to the background it pauses
// and saves (the system may kill it there), brought back it resumes and pays the idle income earned
// while away, ended it saves, short of memory it gives back what can be rebuilt. Owned by GameApp;
// driven from the window's events on the main thread.
#pragma once

#include <optional>

#include "engine/core/WallClock.h"

namespace engine {
class AudioSystem;
class Runtime;
}  // namespace engine

namespace deepisle {

class AppLifecycle {
public:
    explicit AppLifecycle(engine::Runtime& runtime) : runtime_(runtime) {}

    // The focus-loss path: focus lost and paused (each saves), the pause menu opened so the game
    // stays paused on return, and frames stop until the foreground.
    void EnterBackground();
    // The resume path; only after a background, so a repeated event pays nothing twice.
    void EnterForeground();
    // The system ends the app: the quit path runs at once, before the process is gone.
    void Terminate();
    // Frees what is rebuilt on demand: sound buffers no source holds and the heap's free pages.
    void LowMemory(engine::AudioSystem* audio);

    bool InBackground() const { return backgroundSince_.has_value(); }

private:
    // Offline income for the time since the game went to the background, when the level has a
    // built station.
    void PayIdleIncome(const engine::DateTime& since);

    engine::Runtime& runtime_;
    std::optional<engine::DateTime> backgroundSince_;
};

}  // namespace deepisle
