// OilCounter: the game screen's oil counter, drawn from the OilText logic, with the tank-full marker
// that pops up while the balloon can take no more and the number tinted while it does.
#pragma once

#include "engine/core/GameObject.h"
#include "game/flow/OilText.h"
#include "game/presentation/CounterView.h"

namespace game {

class OilCounter : public CounterView {
public:
    engine::Ref<engine::GameObject> fullPanel;
    OilText counter;

    CounterText& Counter() override { return counter; }

protected:
    void StartCounter(const glm::vec3& iconScale) override;
    void Draw() override;
};

}  // namespace game
