/*
 * Keeps the registered lifts and passes level-wide floor calls on to each of them. Apart from
 * Lifts, a call goes to its hook instead when one is set, and the list here is then left
 * untouched.
 */
#include "game/mining/LiftRegistry.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <algorithm>

namespace game {

namespace {
// The list is created on first use, so registering does not depend on the order in which statics
// are initialised.
std::vector<engine::Ref<ILiftController>>& Registered() {
    static std::vector<engine::Ref<ILiftController>> lifts;
    return lifts;
}
int g_counter = 0;
}  // namespace

void LiftRegistry::Clear() {
    if (clearHook) return clearHook();
    Registered().clear();
    g_counter = 0;
}

void LiftRegistry::Register(ILiftController& lift) {
    if (registerHook) return registerHook(lift);
    auto& lifts = Registered();
    // Lifts that no longer exist are dropped before the duplicate check, so the list does not grow
    // from level to level.
    std::erase_if(lifts, [](const engine::Ref<ILiftController>& r) { return !r; });
    for (const auto& r : lifts)
        if (r.Get() == &lift) return;
    lifts.emplace_back(&lift);
}

void LiftRegistry::SetCounterOpenFloor(int value) {
    if (setCounterHook) return setCounterHook(value);
    g_counter = value;
    // Just the value 0 resets the lifts; other values leave their opened stops alone.
    if (value == 0)
        for (auto& r : Registered())
            if (ILiftController* l = r.Get()) l->ResetOpenedFloors();
}

void LiftRegistry::OpenNewFloor() {
    if (openNewFloorHook) return openNewFloorHook();
    ++g_counter;
    for (auto& r : Registered())
        if (ILiftController* l = r.Get()) l->OpenNextFloor();
}

// The first opened stop of a lift is the surface and is not counted: lifts with 3 and 1 opened
// stops give 2 + 0 = 2. A lift with none opened is skipped, as it would otherwise subtract one.
int LiftRegistry::CounterOpensFloor() {
    if (counterOpensFloorHook) return counterOpensFloorHook();
    int sum = 0;
    for (auto& r : Registered())
        if (ILiftController* l = r.Get())
            if (l->OpenedFloorCount() > 0) sum += l->OpenedFloorCount() - 1;
    return sum;
}

std::vector<ILiftController*> LiftRegistry::Lifts() {
    std::vector<ILiftController*> out;
    for (auto& r : Registered())
        if (ILiftController* l = r.Get()) out.push_back(l);
    return out;
}

}  // namespace game
