// LiftRegistry: the lifts' shared registry and opened-floor counter, kept in the mine so that the
// level opens floors without knowing the lift class. The movement area may install its own
// functions (hooks); otherwise the registry drives the registered ILiftControllers itself.
#pragma once

#include "game/mining/ILiftController.h"

#include <functional>
#include <vector>

namespace game {

class LiftRegistry {
public:
    static inline std::function<void()> clearHook;
    static inline std::function<void(ILiftController&)> registerHook;
    static inline std::function<void(int)> setCounterHook;
    static inline std::function<void()> openNewFloorHook;
    static inline std::function<int()> counterOpensFloorHook;

    static void Clear();
    // Registers a lift once; a second registration of the same lift is ignored.
    static void Register(ILiftController& lift);
    // The shared opened-floor counter; 0 resets every lift.
    static void SetCounterOpenFloor(int value);
    // Every registered lift opens its next stop.
    static void OpenNewFloor();
    // Over the lifts that opened at least one stop: their opened stops minus one each, summed.
    static int CounterOpensFloor();
    static std::vector<ILiftController*> Lifts();
};

}  // namespace game
