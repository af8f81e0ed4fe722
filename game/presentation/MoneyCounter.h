// MoneyCounter: the game screen's money counter, drawn from the MoneyText counting logic.
#pragma once

#include "game/flow/MoneyText.h"
#include "game/presentation/CounterView.h"

namespace game {

class MoneyCounter : public CounterView {
public:
    CounterText& Counter() override { return counter; }
    MoneyText counter;

protected:
    void StartCounter(const glm::vec3& iconScale) override { counter.Start(iconScale); }
};

}  // namespace game
