/*
 * Connects movement and mining through static hooks in both directions. MinerLink's hooks forward
 * movement's requests to MinerGround, the miner's animator and the level meshes, while
 * LiftRegistry's hooks forward the level's floor requests to LiftController. InstallMiningLinks
 * assigns them all, and calling it again just assigns them anew.
 */
#include "engine/core/GameObject.h"
#include "game/mining/LevelMeshChanger.h"
#include "game/mining/LiftRegistry.h"
#include "game/mining/MinerAnimator.h"
#include "game/mining/MinerGround.h"
#include "game/movement/LiftController.h"
#include "game/movement/MinerLink.h"

namespace game {

namespace {

void Animate(engine::GameObject& miner, MinerAnimRequest request, float value) {
    // The animator is looked up on each request, so none is cached across a change of the miner's
    // model; without one the request is dropped.
    MinerAnimator* animator = miner.GetComponentInChildren<MinerAnimator>(true);
    if (!animator) return;
    PlayerAnimatorController& front = animator->front;
    // Only the three Speed requests use value. There is no default case, so a new MinerAnimRequest
    // needs its own line here or it does nothing.
    switch (request) {
        case MinerAnimRequest::SpeedMove: front.SetSpeedMoveValue(value); break;
        case MinerAnimRequest::SpeedClimb: front.SetSpeedClimbValue(value); break;
        case MinerAnimRequest::SpeedStartClimb: front.SetSpeedStartClimbValue(value); break;
        case MinerAnimRequest::StartRun: front.SetStartRun(); break;
        case MinerAnimRequest::StartStairs: front.SetStartStairs(); break;
        case MinerAnimRequest::StartClimbStairs: front.SetStartClimbStairs(); break;
        case MinerAnimRequest::Idle: front.SetIdle(); break;
    }
}

}  // namespace

void InstallMiningLinks() {
    MinerLink::isDigging = [] { return MinerGround::Mine(); };
    MinerLink::setAttackSpeed = [](float multiply) { MinerGround::MultiplySpeed(multiply); };
    MinerLink::stopMine = [] { MinerGround::StopMine(); };
    MinerLink::startMine = [] { MinerGround::StartMine(); };
    MinerLink::animate = Animate;
    MinerLink::setShaftLevel = [](engine::Component& changer, int level) {
        // A component of another type is ignored without a message.
        if (auto* meshes = dynamic_cast<LevelMeshChanger*>(&changer)) meshes->SetNewLevel(level);
    };

    // The level opens floors through the mine's lift registry; our cabins answer it.
    LiftRegistry::clearHook = [] { LiftController::ResetLevel(); };
    LiftRegistry::registerHook = [](ILiftController& lift) {
        // Only LiftController cabins are initialised; another ILiftController passes through
        // untouched.
        if (auto* cabin = dynamic_cast<LiftController*>(&lift)) cabin->InitializeLifts();
    };
    LiftRegistry::setCounterHook = [](int value) { LiftController::SetCounterOpenFloor(value); };
    LiftRegistry::openNewFloorHook = [] { LiftController::OpenNewFloor(); };
    LiftRegistry::counterOpensFloorHook = [] { return LiftController::CounterOpensFloor(); };
}

}  // namespace game
