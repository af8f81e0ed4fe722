/*
 * Connects the power booster to its button. The static calls find the panel and pass the event on,
 * or do nothing when there is none; the overrides give the shared BoosterUI code the power
 * charges, unlock flag and first-take event.
 */
#include "game/economy/PowerBonusUI.h"

#include "engine/core/Runtime.h"
#include "game/flow/EventManager.h"
#include "game/flow/InventoryController.h"

namespace game {

PowerBonusUI* PowerBonusUI::instance() {
    if (!instance_) instance_ = engine::Ref<PowerBonusUI>(engine::Runtime::FindFirst<PowerBonusUI>(true));
    return instance_.Get();
}

void PowerBonusUI::InitUIBoost(int seconds) {
    if (PowerBonusUI* ui = instance()) ui->OnInitBooster(seconds);
}
void PowerBonusUI::Update(int seconds) {
    if (PowerBonusUI* ui = instance()) ui->UpdateTimer(seconds);
}
void PowerBonusUI::BoostEnd() {
    if (PowerBonusUI* ui = instance()) ui->OnBoosterIsEnd();
}

void PowerBonusUI::AdditiveActionOnFirstTakeBonus() { EventManager::OnFirstTakePower.Invoke(); }

// Power plays its cue only when a charge is spent.
void PowerBonusUI::OnClickButton() { UseBooster(BoosterType::Power, false); }

void PowerBonusUI::OnDestroy() {
    // Only the cached panel clears the cache, so destroying another one leaves it usable.
    if (instance_.Get() == this) instance_.Reset();
}

ValueDTO<int32_t>& PowerBonusUI::Charges() { return InventoryController::PowerBonus; }
ValueDTO<bool>& PowerBonusUI::Opened() { return InventoryController::OpenPower; }

}  // namespace game
