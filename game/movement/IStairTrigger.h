// IStairTrigger: a mine-shaft trigger the miner can climb from. Implemented by the shaft trigger
// components; the player controller keeps the ones he stands in.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace game {

class IStairTrigger {
public:
    virtual ~IStairTrigger() = default;
    // Where a climbing miner heads.
    virtual glm::vec3 GetTargetPoint() const = 0;
    // +1 after an exit upwards was started here, -1 after a descent, 0 before either.
    virtual float GetLastVectorMove() const = 0;
    // The object that carries the trigger volume.
    virtual engine::GameObject* TriggerObject() const = 0;
    virtual void SetTriggerObject(engine::GameObject* object) = 0;
};

}  // namespace game
