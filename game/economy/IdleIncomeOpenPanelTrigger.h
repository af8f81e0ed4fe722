// IdleIncomeOpenPanelTrigger: the volume in front of the idle-income station that shows its panel
// while the miner stands in it, offering that station.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class IdleIncomeTrigger;
class IdleIncomePanel;
class ShoHidePanel;

class IdleIncomeOpenPanelTrigger : public engine::Behaviour {
public:
    engine::Ref<IdleIncomeTrigger> income;
    engine::Ref<ShoHidePanel> panel;
    engine::Ref<IdleIncomePanel> incomePanel;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool FindPanel();
};

}  // namespace game
