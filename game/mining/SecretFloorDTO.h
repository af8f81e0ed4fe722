// SecretFloorDTO: one alternative wall background of a level with its passage entrances, as the
// layout step of the secret-floor randomizer finds them.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class MainTriggerSecretMine;

struct SecretFloorDTO {
    engine::Ref<engine::GameObject> background;
    std::vector<engine::Ref<MainTriggerSecretMine>> teleport;
};

}  // namespace game
