// GemCounter: the game screen's gem counter, drawn from the GemText counting logic.
#pragma once

#include "game/flow/GemText.h"
#include "game/presentation/CounterView.h"

namespace game {

class GemCounter : public CounterView {
public:
    CounterText& Counter() override { return counter; }
    GemText counter;

protected:
    void StartCounter(const glm::vec3& iconScale) override { counter.Start(iconScale); }
};

}  // namespace game
