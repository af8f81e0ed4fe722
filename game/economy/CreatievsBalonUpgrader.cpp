/*
 * Swaps the pick for the pump and balloon on a click and disables the miner's digging component.
 * InitPanel hides the balloon beforehand when the staging scene is set to the balloon type.
 */
#include "game/economy/CreatievsBalonUpgrader.h"

#if DEEPISLE_DEBUG_TOOLS

#include "game/economy/CreatievsToolsSettings.h"
#include "game/mining/MinerGround.h"

namespace game {

engine::GameObject* CreatievsBalonUpgrader::Pump() {
    CreatievsBalonUpgrader* s = Instance();
    return s ? s->pump.Get() : nullptr;
}

void CreatievsBalonUpgrader::InitPanel() {
    // Registers this object so that Pump can find it once the panel has been set up.
    instance = engine::Ref<CreatievsBalonUpgrader>(this);
    if (CreatievsToolsSettings::GetType() == ToolsPanelType::Balon && balonSpine) balonSpine->SetActive(false);
}

void CreatievsBalonUpgrader::OnClick() {
    if (balonSpine) balonSpine->SetActive(true);
    if (pump) pump->SetActive(true);
    if (pick) {
        pick->SetActive(false);
        if (auto* miner = pick->GetComponentInParent<MinerGround>()) miner->SetEnabled(false);
    }
}

}  // namespace game

#endif
