// MinerLink: the few calls movement makes into the pick and the level meshes (digging state,
// attack speed, stop/start mining, the miner's animator, the lift shaft mesh). The mining side is
// wired in by InstallMiningLinks (RegisterMovementParts calls it); unwired calls do nothing.
#pragma once

#include <functional>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

enum class MinerAnimRequest {
    SpeedMove,        // run-speed parameter
    SpeedClimb,       // climb-speed parameter
    SpeedStartClimb,  // speed of the climb-to-ground animation
    StartRun,
    StartStairs,       // enter the climbing state
    StartClimbStairs,  // climb-to-ground at the top of a shaft
    Idle,
};

class MinerLink {
public:
    static inline std::function<bool()> isDigging;
    static inline std::function<void(float)> setAttackSpeed;
    static inline std::function<void()> stopMine;
    static inline std::function<void()> startMine;
    // The miner object, the request and its value (0 for state requests).
    static inline std::function<void(engine::GameObject&, MinerAnimRequest, float)> animate;
    // A LevelMeshChanger (as its component) shows the shaft mesh of that level.
    static inline std::function<void(engine::Component&, int)> setShaftLevel;

    static bool IsDigging() { return isDigging && isDigging(); }
    static void SetAttackSpeed(float multiply) {
        if (setAttackSpeed) setAttackSpeed(multiply);
    }
    static void StopMine() {
        if (stopMine) stopMine();
    }
    static void StartMine() {
        if (startMine) startMine();
    }
    static void SetShaftLevel(engine::Component* changer, int level) {
        if (changer && setShaftLevel) setShaftLevel(*changer, level);
    }
};

// Wires the hooks above to the mining area's classes (in MiningLinks.cpp).
void InstallMiningLinks();

}  // namespace game
