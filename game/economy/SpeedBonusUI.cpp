/*
 * Connects the speed booster to its button. Static calls from the booster reach the panel through
 * a cached lookup and are dropped when there is none, while the overrides supply the speed
 * charges, unlock flag and first-take event to BoosterUI.
 */
#include "game/economy/SpeedBonusUI.h"

#include "engine/core/Runtime.h"
#include "game/flow/EventManager.h"
#include "game/flow/InventoryController.h"

namespace game {

SpeedBonusUI* SpeedBonusUI::instance() {
    // The search is repeated only while the reference is empty, so a panel created later is still
    // found.
    if (!instance_) instance_ = engine::Ref<SpeedBonusUI>(engine::Runtime::FindFirst<SpeedBonusUI>(true));
    return instance_.Get();
}

void SpeedBonusUI::InitUIBoost(int seconds) {
    if (SpeedBonusUI* ui = instance()) ui->OnInitBooster(seconds);
}
void SpeedBonusUI::Update(int seconds) {
    if (SpeedBonusUI* ui = instance()) ui->UpdateTimer(seconds);
}
void SpeedBonusUI::BoostEnd() {
    if (SpeedBonusUI* ui = instance()) ui->OnBoosterIsEnd();
}

void SpeedBonusUI::AdditiveActionOnFirstTakeBonus() { EventManager::OnFirstTakeSpeed.Invoke(); }

// Speed plays its cue first, video or charge.
void SpeedBonusUI::OnClickButton() { UseBooster(BoosterType::Speed, true); }

void SpeedBonusUI::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

ValueDTO<int32_t>& SpeedBonusUI::Charges() { return InventoryController::SpeedBonus; }
ValueDTO<bool>& SpeedBonusUI::Opened() { return InventoryController::OpenSpeed; }

}  // namespace game
