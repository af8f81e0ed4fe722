// StairsTriggerEnter: one landing of a stairway (a trigger volume, child of its StairController).
// Tells the controller when the miner arrives on it at its height, and when he leaves.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class StairsTriggerEnter : public engine::Behaviour {
public:
    // Set by the owning controller: this landing on arrival, null on leaving.
    std::function<void(StairsTriggerEnter*)> OnTrigger;
    // +1: the next landing of the list, reached by climbing down; -1: the previous one, up.
    int VectorMove = 1;
    // The walk-off path after arriving here.
    std::vector<engine::Ref<engine::GameObject>> exitPoint;

    // World positions of the walk-off path; the landing itself when there is none.
    std::vector<glm::vec3> ExitPoint() const;

    virtual void OnTriggerPlayer(engine::Collider& other);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Raise(StairsTriggerEnter* trigger);
};

}  // namespace game
