// GemText: the game screen's gem counter (total gems of all kinds) over InventoryController::Gems.
// Owned by the game screen; Start() when the screen starts, Update(dt) every frame.
#pragma once

#include "game/flow/CounterText.h"

namespace game {

class GemText : public CounterText {
public:
    GemText() : CounterText(CountOrder::ShowFirst) {}

    void Start(glm::vec3 iconStartScale = glm::vec3(1.0f));
};

}  // namespace game
