// MineLiftController: a simple lift inside the mine. Serves every stop (no opened-floor check, no
// auto-start); its call buttons bring the cabin to the stop nearest the miner.
#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class OnPlayerTrigger;

class MineLiftController : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<game::OnPlayerTrigger> trigger;
    bool changeCameraBase = false;
    std::vector<engine::Ref<engine::GameObject>> floorPoint;  // top first
    engine::Ref<engine::GameObject> cabin;
    std::vector<engine::Ref<game::OnPlayerTrigger>> liftInvokers;

    bool isPlayer = false;
    bool isMove = false;

    static constexpr float kThreshold = 0.5f;

    void OnPlayerTrigger(engine::Collider* other);
    bool SelectNextFloor();
    void CompliteLiftMovement(int thisIndex = 1, int nextIndex = 0);
    int NearestStop(const glm::vec3& position) const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    glm::vec3 StopPosition(int index) const;
    void CallCabin();
    void Board(int thisIndex, int nextIndex);
    std::vector<std::pair<engine::Ref<game::OnPlayerTrigger>, int>> subscriptions_;
};

}  // namespace game
