// MoneyText: the game screen's money counter over InventoryController::Money. Owned by the game
// screen; Start() when the screen starts (after the inventory reset), Update(dt) every frame.
#pragma once

#include "game/flow/CounterText.h"

namespace game {

class MoneyText : public CounterText {
public:
    MoneyText() : CounterText(CountOrder::AddTimeFirst) {}

    // Shows "0" and subscribes, so the counter at once counts up to the money held.
    void Start(glm::vec3 iconStartScale = glm::vec3(1.0f));
};

}  // namespace game
