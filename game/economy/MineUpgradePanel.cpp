#include "game/economy/MineUpgradePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdController.h"
#include "game/ads/NativeAdFeed.h"
#include "game/economy/ButtonPulse.h"
#include "game/flow/ABSettings.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/Helper.h"
#include "game/flow/InventoryController.h"
#include "game/movement/LiftController.h"
#include "game/presentation/ShoHidePanel.h"
#include "game/presentation/UISounds.h"
#include "game/presentation/Vibration.h"

namespace game {

void MineUpgradePanel::InitPanel() {
    if (buttonReward) buttonReward->gameObject().SetActive(ABSettings::IsReward());
    if (!shoHidePanel) shoHidePanel = engine::Ref<ShoHidePanel>(gameObject().GetComponent<ShoHidePanel>());
    engine::Ref<MineUpgradePanel> self(this);
    // The floors are opened by the level's start-up in the same frame; price them once that is done.
    engine::Tweens::DelayedCall(
        0.2f,
        [self] {
            MineUpgradePanel* p = self.Get();
            if (!p) return;
            p->initialized_ = true;
            p->TakeNewCost();
            p->SetToTextValue();
        },
        true, this);
}

void MineUpgradePanel::OnEnable() {
    if (!initialized_) return;
    MoneyUpdate(InventoryController::Money.Value());
    SetToTextValue();
}

// The table price wins while it has an entry for the index; past its end the price is a percentage
// of CostInOnlyOpenFloors, so 2000 at 150 percent gives 3000.
void MineUpgradePanel::TakeNewCost() {
    const GameSettingsData& settings = GameSettings::Data();
    const int index = GameController::CountFloor + GameController::GameFloorLevel - 1;
    double cost = 0.0;
    if (settings.GetFloor(index, cost)) {
        nextUpgradeCost = cost;
    } else {
        nextUpgradeCost = GameController::CostInOnlyOpenFloors() * settings.MultiplyFloorUpgrade() / 100.0;
    }
    // A floor never costs less than the one before it.
    const double raise = static_cast<double>(1.0f + settings.AdditiveCostFloorOpen() / 100.0f);
    const double p = previousCost;
    // With previousCost 500 and an additive of 10 percent, a computed 450 is lifted to 550, while
    // 501 passes unchanged. An equal price is lifted too, so a nonzero price strictly rises.
    if (nextUpgradeCost <= p) {
        nextUpgradeCost = p * raise;
    } else if (p == 0.0) {
        // While previousCost is zero there is no last price to measure against, so the same
        // percentage of the previous open floor stands in for it.
        const double before = GameController::CostInOnlyPreviousOpenFloor() * settings.MultiplyFloorUpgrade() / 100.0;
        if (nextUpgradeCost <= before) nextUpgradeCost = before * raise;
    }
}

void MineUpgradePanel::SetToTextValue() {
    if (!LiftController::IsHaveLift()) return;
    if (!LiftController::Levels()) {
        if (value) value->text = engine::Localization::Text(textOnAllFloorOpen);
        // The whole purchase block goes: every floor is open.
        if (buttonBuy)
            if (engine::Transform* block = buttonBuy->transform().parent())
                if (engine::Transform* all = block->parent()) all->gameObject().SetActive(false);
        return;
    }
    // Counts everything the player could still turn into money. With 100 in hand, 300 in opened
    // floors and 50 carried, a price of 450 keeps the normal button and 451 switches to credit.
    const double reachable = InventoryController::Money.Value() + GameController::CostInOpenedFloors() +
                             InventoryController::GetCostInInventory(GameSettings::Data());
    if (nextUpgradeCost <= reachable) {
        if (value) value->text = engine::Localization::Text("textAreaLocked");
        if (buttonBuy) buttonBuy->gameObject().SetActive(true);
        if (buttonCreditBuy) buttonCreditBuy->gameObject().SetActive(false);
        if (costUpgrade) costUpgrade->text = Helper::ToShortView(nextUpgradeCost);
    } else {
        if (value) value->text = engine::Localization::Text(textOnCreditBuyLevel);
        if (buttonBuy) buttonBuy->gameObject().SetActive(false);
        if (buttonCreditBuy) buttonCreditBuy->gameObject().SetActive(true);
        if (costCreditUpgrade) costCreditUpgrade->text = "-" + Helper::ToShortView(nextUpgradeCost);
    }
}

// Sets whether the button can be pressed, not whether it is shown; SetToTextValue decides that.
// Money equal to the price is enough.
void MineUpgradePanel::MoneyUpdate(double money) {
    if (buttonBuy) buttonBuy->interactable = money >= nextUpgradeCost;
}

void MineUpgradePanel::OnClickUpgradeMine() {
    UISounds::OnClickDefaultButton();
    if (InventoryController::Money.Value() >= nextUpgradeCost) UpdateMine();
}

void MineUpgradePanel::OnClickCreditButton() {
    // Only offered while the price is out of reach; a credit press with every floor open buys nothing.
    if (!LiftController::Levels()) return;
    // No check of the balance here: 100 in hand against a price of 250 leaves -150.
    UpdateMine();
}

void MineUpgradePanel::UpdateMine() {
    if (!LiftController::Levels()) return;  // nothing left to open: nothing is charged
    Vibration::VibrateHapticMedium();
    previousCost = nextUpgradeCost;
    InventoryController::Money.Value(InventoryController::Money.Value() - nextUpgradeCost);
    AfterFloorOpened();
    if (NativeAdFeed* feed = NativeAdFeed::getInstance()) feed->ShowAd();
}

void MineUpgradePanel::AfterFloorOpened() {
    LiftController::OpenNewFloor();
    GameController::GameFloorLevel += 1;
    ++floorsBought_;
    engine::Log::Info("MineUpgradePanel: floor bought for {}, {} open", previousCost,
                      LiftController::CounterOpensFloor());
    TakeNewCost();
    MoneyUpdate(InventoryController::Money.Value());
    SetToTextValue();
}

void MineUpgradePanel::OnClickRewardButton() {
    UISounds::OnClickDefaultButton();
    engine::Ref<MineUpgradePanel> self(this);
    const bool shown = AdController::ShowReward([self](bool earned) {
        MineUpgradePanel* p = self.Get();
        if (!earned || !p || !LiftController::Levels()) return;
        p->previousCost = p->nextUpgradeCost;
        p->AfterFloorOpened();
    });
    // No video to show: the button stops beckoning, and nothing else changes.
    ButtonPulse::Run(buttonReward.Get(), shown);
}

}  // namespace game
