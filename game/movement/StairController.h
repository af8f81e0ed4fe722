// StairController: a stairway climbed like a ladder, with its landings as child trigger volumes.
// When the miner stands on a landing whose direction leads to another landing, it takes him over
// and plays the trip: step onto the ladder, ride the carrier up or down, walk off.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class StairsTriggerEnter;

class StairController : public engine::Behaviour {
public:
    // Authored: the carrier the miner rides on.
    engine::Ref<engine::GameObject> stairBox;

    std::vector<engine::Ref<StairsTriggerEnter>> floor;
    engine::Ref<StairsTriggerEnter> currentEnter;
    bool isPlayer = false;
    engine::Tween animation;

    void OnTrigger(StairsTriggerEnter* trigger);
    bool GetNextFloor(int vector, StairsTriggerEnter*& next) const;
    void StartMoveToStairs(int vectorStairMovement, StairsTriggerEnter& nextStair);
    void MoveToNextStair(int vectorStairMovement, StairsTriggerEnter& nextStair, engine::Transform& player);
    void EndStairMovement(const std::vector<glm::vec3>& nextStair, float duration);

    // Climbing speed (the balance value), never below a small positive floor.
    static float StairsSpeed();

    void Awake() override;
    void Update() override;

private:
    void Track(const engine::Tween& tween);
    void StepOntoLadder(int vector, engine::Ref<StairsTriggerEnter> next);
    bool warnedMissing_ = false;
};

}  // namespace game
