// SaveFailedNotice: on the game screen, a small card that tells the player his progress cannot be
// saved (the disk is full) while saves keep failing, and goes once one goes through. Sits on the
// game screen from its build; the card itself is made the first time a save fails.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class SaveFailedNotice : public engine::Behaviour {
public:
    // The card, once made; shown while saves fail.
    engine::Ref<engine::GameObject> card;

    void LateUpdate() override;

private:
    void MakeCard();
};

}  // namespace game
