// SecretFloorRandomize (placeholder until secret floors land): the level's secret-floor spots (its
// direct children). Its layout step only records them.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/mining/ILevelInitialize.h"

#include <vector>

namespace game {

class SecretFloorRandomize : public engine::Behaviour, public ILevelInitialize {
public:
    std::vector<engine::Ref<engine::GameObject>> spots;

    void Initialize(LevelController&) override {
        spots.clear();
        for (engine::Transform* child : transform().children()) spots.emplace_back(&child->gameObject());
    }
};

}  // namespace game
