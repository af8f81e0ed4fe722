// SaveFailedNotice: the game screen's small card that tells the player his progress cannot be
// saved (the disk is full) while saves keep failing, and goes once one goes through. Built with
// the game screen; reads the save state once a frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class SaveFailedNotice : public engine::Behaviour {
public:
    // Authored: the card shown while saves fail.
    engine::Ref<engine::GameObject> card;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace game
