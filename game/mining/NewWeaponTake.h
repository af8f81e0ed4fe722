// NewWeaponTake: a better pick lying in the mine; walking into it raises the pick level at once.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/mining/OpenableLevelEnvironment.h"

namespace game {

class NewWeaponTake : public OpenableLevelEnvironment {
public:
    int countLevelUpdate = 1;
    int indexPick = 1;  // the pick model the miner shows from now on
    engine::Ref<engine::GameObject> pick;

    void OpenChestAnimation() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
