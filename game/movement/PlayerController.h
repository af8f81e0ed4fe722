// PlayerController: the miner's controller (scene singleton on the miner object). Reads the joystick
// every physics step and drives the rigid body on the surface, sideways underground or up and down a
// shaft; runs the shaft entry and exit sequences and keeps the shaft triggers the miner stands in.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/flow/Singleton.h"
#include "game/movement/IStairTrigger.h"
#include "game/movement/MotorMovement.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class StickmanController;

class PlayerController : public Singleton<PlayerController> {
public:
    // Authored.
    float speedRun = 4.5f;

    // Run time.
    std::unique_ptr<MotorMovement> motor;
    engine::Ref<game::StickmanController> stickmanController;
    engine::Sequence startStairs;
    float multiplySpeed = 1.0f;
    bool isClimb = false;
    bool isExitStairs = false;
    bool isLiftMovement = false;
    // The tween a stair controller runs on the miner; the teleport completes it.
    static inline engine::Tween StairAnimation;
    std::vector<std::pair<engine::Ref<engine::Collider>, engine::Ref<IStairTrigger>>> stayStairs;
    engine::Ref<IStairTrigger> lastTrigger;

    // Static accessors; each reaches the scene's instance and is a safe no-op without one.
    static PlayerController* Object() { return Instance(); }
    static glm::vec3 Position();
    static void SetPosition(const glm::vec3& position);
    static engine::Rigidbody* Rigidbody();
    static game::StickmanController* StickmanController();
    static float Multiply();
    static void SetMultiply(float value);
    static bool Climb();
    static bool isAnimStairs();
    static IStairTrigger* GetLastTrigger();
    static void ResetLastTrigger();
    static bool LiftMovement();
    static void SetLiftMovement(bool value);
    static void SetSpeedRun(float speed);
    static void StartMoveToStairs(engine::Transform& stairs, float offset);
    static void StartAnimToPoint(const glm::vec3& stairs, float offset);
    // Lifts and mine lifts: marks the lift movement, turns the miner toward the point level with
    // him under the cabin, sets him running slowly and announces teleporting unavailable.
    // Returns that walk-in point.
    static glm::vec3 BeginLiftWalkIn(const glm::vec3& cabinPosition);
    static void OnTriggerStair(IStairTrigger* trigger);

    // Rigid-body constraint sets of the two modes.
    static void ApplySurfaceConstraints();
    static void ApplyMineConstraints();

    MotorMovement& Motor();
    void TriggerStair(engine::Collider& other, IStairTrigger* trigger);

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void ClimbStep();
    void SidewaysStep();
    void RunMoveToStairs(engine::Transform& stairs, float offset);
    void RunAnimToPoint(const glm::vec3& point, float offset);
    int FindStay(const engine::Collider& collider) const;
};

}  // namespace game
