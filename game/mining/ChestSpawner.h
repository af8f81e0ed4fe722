// ChestSpawner (placeholder until chests land): the level's candidate chest spots (its direct
// children) and how many chests a level gets. Placing chests is not built yet.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/mining/MiningLayers.h"

#include <cstdint>
#include <vector>

namespace game {

class ChestSpawner : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> points;
    int countInLevel = 0;
    uint32_t ground = MiningLayers::GroundMask;
    float radius = 0.8f;

    void FindAllPoint();
    void InitializedChest() {}
};

}  // namespace game
