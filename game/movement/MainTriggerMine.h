// MainTriggerMine: a mine-shaft trigger volume where the surface meets the mine. Hands the miner to
// the player controller's climbing mode and switches the game between surface and mine.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/movement/IStairTrigger.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class MainTriggerMine : public engine::Behaviour, public IStairTrigger {
public:
    // Authored.
    engine::Ref<engine::GameObject> exitPoint;  // where the miner steps out at the top
    engine::Ref<engine::GameObject> downPoint;  // the climbing target below

    float lastVectorMovement = 0.0f;

    glm::vec3 GetTargetPoint() const override;
    float GetLastVectorMove() const override { return lastVectorMovement; }
    engine::GameObject* TriggerObject() const override;
    void SetTriggerObject(engine::GameObject* /*object*/) override {}

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
